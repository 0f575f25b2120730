// 2D colliders: boxes and circles, in world units, centred on the object plus an offset.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"

class Collider2D : public Component {
public:
    Collider2D() { kind_ = ColliderKind; }
    bool isTrigger = false;
    Vec2 offset;
    virtual bool containsPoint(Vec2 world) const = 0;
    virtual bool overlaps(const Collider2D& other) const = 0;
    // Axis-aligned bounds in world units.
    virtual void bounds(float& minX, float& minY, float& maxX, float& maxY) const = 0;
    Vec2 center() const;
};
