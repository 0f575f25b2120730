#include "platform/scene/canvas.h"

#include <algorithm>

#include "platform/scene/rect_transform.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"

// A canvas lays out inside the picture area of the screen, as the camera does; one drawn over
// the overlay (an advert) is not kept clear of the overlay's strip.
ScreenRect Canvas::area() const {
    const World& w = owner()->world();
    return aboveOverlay ? w.wholeView() : w.view();
}

float Canvas::scaleFactor() const { return area().w / referenceWidth; }

Rect Canvas::rect() const {
    float k = scaleFactor();
    return {0, 0, referenceWidth, area().h / k};
}

Vec2 Canvas::canvasToScreen(Vec2 c) const {
    ScreenRect v = area();
    float k = scaleFactor();
    return {v.x + c.x * k, v.y + v.h - c.y * k};
}

Vec2 Canvas::screenToCanvas(Vec2 s) const {
    ScreenRect v = area();
    float k = scaleFactor();
    return {(s.x - v.x) / k, (v.y + v.h - s.y) / k};
}

void Canvas::describe(Describe<Canvas>& d) {
    d.field("referenceWidth", &Canvas::referenceWidth, Range{1, 16384});
    d.field("referenceHeight", &Canvas::referenceHeight, Range{1, 16384});
    d.field("sortOrder", &Canvas::sortOrder, Ranges::Order);
    d.field("aboveOverlay", &Canvas::aboveOverlay);
}
REGISTER_COMPONENT(Canvas);
