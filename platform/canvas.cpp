#include "canvas.h"

#include <algorithm>

#include "rect_transform.h"
#include "registry.h"
#include "world.h"

namespace {
// The canvases are laid out above the strip that the overlay keeps at the bottom (a banner);
// one drawn over the overlay has the whole screen.
float layoutHeight(const Canvas& c) {
    const World& w = c.owner()->world();
    return std::max(1.0f, float(w.screenHeight()) - (c.aboveOverlay ? 0.0f : w.bottomInset()));
}
}  // namespace

float Canvas::scaleFactor() const {
    World& w = owner()->world();
    return float(w.screenWidth()) / referenceWidth;
}

Rect Canvas::rect() const {
    float k = scaleFactor();
    return {0, 0, referenceWidth, layoutHeight(*this) / k};
}

Vec2 Canvas::canvasToScreen(Vec2 c) const {
    float k = scaleFactor();
    return {c.x * k, layoutHeight(*this) - c.y * k};
}

Vec2 Canvas::screenToCanvas(Vec2 s) const {
    float k = scaleFactor();
    return {s.x / k, (layoutHeight(*this) - s.y) / k};
}

void Canvas::describe(Describe<Canvas>& d) {
    d.field("referenceWidth", &Canvas::referenceWidth, Range{1, 16384});
    d.field("referenceHeight", &Canvas::referenceHeight, Range{1, 16384});
    d.field("sortOrder", &Canvas::sortOrder, Ranges::Order);
    d.field("aboveOverlay", &Canvas::aboveOverlay);
}
REGISTER_COMPONENT(Canvas);
