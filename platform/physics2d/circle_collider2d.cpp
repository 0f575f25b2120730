/*
 * Circle tests in world units, built on center() and worldRadius(); against anything but another
 * circle, the other collider's bounds stand in for its shape.
 */
#include "platform/physics2d/circle_collider2d.h"

#include <algorithm>
#include <cmath>

#include "platform/physics2d/box_collider2d.h"
#include "platform/scene/registry.h"

float CircleCollider2D::worldRadius() const {
    Vec3 s = owner()->lossyScale();
    // An uneven scale keeps the shape round by taking the larger axis: radius 0.5 at scale (2, -3)
    // gives 1.5.
    return radius * std::max(std::abs(s.x), std::abs(s.y));
}

void CircleCollider2D::bounds(float& x0, float& y0, float& x1, float& y1) const {
    Vec2 c = center();
    float r = worldRadius();
    x0 = c.x - r;
    x1 = c.x + r;
    y0 = c.y - r;
    y1 = c.y + r;
}

bool CircleCollider2D::containsPoint(Vec2 p) const {
    Vec2 c = center();
    float r = worldRadius();
    float dx = p.x - c.x, dy = p.y - c.y;
    // Compares squares, which saves a root; the rim counts as inside.
    return dx * dx + dy * dy <= r * r;
}

bool CircleCollider2D::overlaps(const Collider2D& other) const {
    Vec2 c = center();
    float r = worldRadius();
    if (auto* o = dynamic_cast<const CircleCollider2D*>(&other)) {
        Vec2 d = o->center() - c;
        float rr = r + o->worldRadius();
        return d.x * d.x + d.y * d.y <= rr * rr;
    }
    float x0, y0, x1, y1;
    other.bounds(x0, y0, x1, y1);
    // Finds the box's point nearest the centre. A centre inside the box is its own nearest point,
    // so the distance is 0 and they overlap.
    float nx = std::clamp(c.x, x0, x1), ny = std::clamp(c.y, y0, y1);
    float dx = c.x - nx, dy = c.y - ny;
    return dx * dx + dy * dy <= r * r;
}

void CircleCollider2D::describe(Describe<CircleCollider2D>& d) {
    d.field("radius", &CircleCollider2D::radius, Ranges::Size);
    d.field("offset", &CircleCollider2D::offset);
    d.field("isTrigger", &CircleCollider2D::isTrigger);
}
REGISTER_COMPONENT(CircleCollider2D);
