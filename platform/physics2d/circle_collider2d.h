/*
 * A circle collider that stays round under uneven scale.
 */
#pragma once
#include "platform/physics2d/collider2d.h"
#include "platform/scene/describe.h"

class CircleCollider2D : public Collider2D {
public:
    /* Before scaling; use worldRadius() for tests against world positions. */
    float radius = 0.5f;
    float worldRadius() const;
    bool containsPoint(Vec2 world) const override;
    bool overlaps(const Collider2D& other) const override;
    void bounds(float& minX, float& minY, float& maxX, float& maxY) const override;
    static void describe(Describe<CircleCollider2D>& d);
};
