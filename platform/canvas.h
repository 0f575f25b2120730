// Root of a user-interface tree. The canvas keeps the reference width on every screen: one
// canvas unit is screen width / reference width pixels, and the height follows the screen,
// less the strip that the world's overlay keeps free at the bottom (a banner advert).
#pragma once
#include "component.h"
#include "describe.h"
#include "math.h"

struct Rect;
class Canvas : public Component {
public:
    float referenceWidth = 1080;
    float referenceHeight = 1920;
    int sortOrder = 0;
    bool aboveOverlay = false;  // drawn over the world's overlay (an advert) and pressed first

    float scaleFactor() const;           // screen pixels per canvas unit
    Rect rect() const;                   // the whole canvas, canvas units
    Vec2 canvasToScreen(Vec2 c) const;   // screen pixels, origin top left
    Vec2 screenToCanvas(Vec2 s) const;

    static void describe(Describe<Canvas>& d);
};
