#include "canvas.h"

#include "rect_transform.h"
#include "registry.h"
#include "world.h"

float Canvas::scaleFactor() const {
    World& w = owner()->world();
    return float(w.screenWidth()) / referenceWidth;
}

Rect Canvas::rect() const {
    World& w = owner()->world();
    float k = scaleFactor();
    return {0, 0, referenceWidth, float(w.screenHeight()) / k};
}

Vec2 Canvas::canvasToScreen(Vec2 c) const {
    World& w = owner()->world();
    float k = scaleFactor();
    return {c.x * k, float(w.screenHeight()) - c.y * k};
}

Vec2 Canvas::screenToCanvas(Vec2 s) const {
    World& w = owner()->world();
    float k = scaleFactor();
    return {s.x / k, (float(w.screenHeight()) - s.y) / k};
}

void Canvas::describe(Describe<Canvas>& d) {
    d.field("referenceWidth", &Canvas::referenceWidth, Range{1, 16384});
    d.field("referenceHeight", &Canvas::referenceHeight, Range{1, 16384});
    d.field("sortOrder", &Canvas::sortOrder, Ranges::Order);
}
REGISTER_COMPONENT(Canvas);
