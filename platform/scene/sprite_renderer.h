// Draws a sprite in the world at its object's transform, centred, 100 reference px per unit.
#pragma once
#include "platform/core/assets.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class SpriteRenderer : public Component {
public:
    SpriteRenderer() { kind_ = SpriteKind; }
    Sprite sprite;
    int sortingOrder = 0;
    Color color;
    bool flipX = false;
    // Part of the scene's backdrop: where the window is wider or taller than the picture,
    // the bands beside it show this sprite mirrored at the picture's edges, or `band` where
    // it is set (the same backdrop without the things that stand in it, a lollipop, a jar,
    // which mirrored would stand there twice), a picture of the same size.
    bool backdrop = false;
    Sprite band;

    static void describe(Describe<SpriteRenderer>& d);
};
