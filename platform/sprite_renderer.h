// Draws a sprite in the world at its object's transform, centred, 100 reference px per unit.
#pragma once
#include "assets.h"
#include "component.h"
#include "describe.h"

class SpriteRenderer : public Component {
public:
    SpriteRenderer() { kind_ = SpriteKind; }
    Sprite sprite;
    int sortingOrder = 0;
    Color color;
    bool flipX = false;

    static void describe(Describe<SpriteRenderer>& d);
};
