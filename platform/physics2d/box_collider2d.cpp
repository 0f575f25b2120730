/*
 * Box tests on sides that stay parallel to the axes, whatever the owner's rotation: bounds() does
 * the geometry and the other tests read its result.
 */
#include "platform/physics2d/box_collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/physics2d/circle_collider2d.h"
#include "platform/scene/registry.h"

void BoxCollider2D::bounds(float& x0, float& y0, float& x1, float& y1) const {
    Vec2 c = center();
    Vec3 s = owner()->lossyScale();
    // A mirrored object has a negative scale, which without abs would swap minimum and maximum:
    // size 2 at scale -3 gives a half width of 3.
    float hw = std::abs(size.x * s.x) * 0.5f, hh = std::abs(size.y * s.y) * 0.5f;
    x0 = c.x - hw;
    x1 = c.x + hw;
    y0 = c.y - hh;
    y1 = c.y + hh;
}

bool BoxCollider2D::containsPoint(Vec2 p) const {
    float x0, y0, x1, y1;
    bounds(x0, y0, x1, y1);
    return p.x >= x0 && p.x <= x1 && p.y >= y0 && p.y <= y1;
}

bool BoxCollider2D::overlaps(const Collider2D& other) const {
    // The circle does the mixed test, reading only this box's bounds, so it doesn't call back
    // here.
    if (auto* c = dynamic_cast<const CircleCollider2D*>(&other)) return c->overlaps(*this);
    float a0, b0, a1, b1, c0, d0, c1, d1;
    bounds(a0, b0, a1, b1);
    other.bounds(c0, d0, c1, d1);
    // Boxes that merely share an edge overlap.
    return a0 <= c1 && c0 <= a1 && b0 <= d1 && d0 <= b1;
}

void BoxCollider2D::describe(Describe<BoxCollider2D>& d) {
    d.field("size", &BoxCollider2D::size, Ranges::Size);
    d.field("offset", &BoxCollider2D::offset);
    d.field("isTrigger", &BoxCollider2D::isTrigger);
}
REGISTER_COMPONENT(BoxCollider2D);
