/*
 * Finds a collider's centre, scaling the offset with the owner but not rotating it.
 */
#include "platform/physics2d/collider2d.h"

#include "platform/scene/object.h"

Vec2 Collider2D::center() const {
    Vec3 p = owner()->position();
    Vec3 s = owner()->lossyScale();
    return {p.x + offset.x * s.x, p.y + offset.y * s.y};
}
