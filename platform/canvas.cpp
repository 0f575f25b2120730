#include "canvas.h"

#include <algorithm>

#include "rect_transform.h"
#include "registry.h"
#include "world.h"

namespace {
// The canvases are laid out above the strip that the overlay keeps at the bottom (a banner).
float layoutHeight(const World& w) { return std::max(1.0f, float(w.screenHeight()) - w.bottomInset()); }
}  // namespace

float Canvas::scaleFactor() const {
    World& w = owner()->world();
    return float(w.screenWidth()) / referenceWidth;
}

Rect Canvas::rect() const {
    World& w = owner()->world();
    float k = scaleFactor();
    return {0, 0, referenceWidth, layoutHeight(w) / k};
}

Vec2 Canvas::canvasToScreen(Vec2 c) const {
    World& w = owner()->world();
    float k = scaleFactor();
    return {c.x * k, layoutHeight(w) - c.y * k};
}

Vec2 Canvas::screenToCanvas(Vec2 s) const {
    World& w = owner()->world();
    float k = scaleFactor();
    return {s.x / k, (layoutHeight(w) - s.y) / k};
}

void Canvas::describe(Describe<Canvas>& d) {
    d.field("referenceWidth", &Canvas::referenceWidth);
    d.field("referenceHeight", &Canvas::referenceHeight);
    d.field("sortOrder", &Canvas::sortOrder);
    d.field("aboveOverlay", &Canvas::aboveOverlay);
}
REGISTER_COMPONENT(Canvas);
