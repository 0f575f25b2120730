// Root of a user-interface tree. The canvas keeps the reference width on every screen: one
// canvas unit is picture width / reference width pixels (the picture area, World::view, which
// keeps clear of the overlay's strip at the bottom, a banner advert), and the height follows
// the picture's. A canvas drawn over the overlay has the picture of the whole screen.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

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
    ScreenRect area() const;             // where on the screen it is laid out

    static void describe(Describe<Canvas>& d);
};
