#include "canvas.h"

#include "rect_transform.h"
#include "registry.h"
#include "world.h"

// A canvas lays out inside the picture area of the screen (World::view), as the camera does.
float Canvas::scaleFactor() const { return owner()->world().view().w / referenceWidth; }

Rect Canvas::rect() const {
    float k = scaleFactor();
    return {0, 0, referenceWidth, owner()->world().view().h / k};
}

Vec2 Canvas::canvasToScreen(Vec2 c) const {
    ScreenRect v = owner()->world().view();
    float k = scaleFactor();
    return {v.x + c.x * k, v.y + v.h - c.y * k};
}

Vec2 Canvas::screenToCanvas(Vec2 s) const {
    ScreenRect v = owner()->world().view();
    float k = scaleFactor();
    return {(s.x - v.x) / k, (v.y + v.h - s.y) / k};
}

void Canvas::describe(Describe<Canvas>& d) {
    d.field("referenceWidth", &Canvas::referenceWidth, Range{1, 16384});
    d.field("referenceHeight", &Canvas::referenceHeight, Range{1, 16384});
    d.field("sortOrder", &Canvas::sortOrder, Ranges::Order);
}
REGISTER_COMPONENT(Canvas);
