/*
 * An axis-aligned box collider whose world extent follows the owner's scale.
 */
#pragma once
#include "platform/physics2d/collider2d.h"
#include "platform/scene/describe.h"

class BoxCollider2D : public Collider2D {
public:
    /* Full width and height before scaling, not half extents. */
    Vec2 size{1, 1};
    bool containsPoint(Vec2 world) const override;
    bool overlaps(const Collider2D& other) const override;
    void bounds(float& minX, float& minY, float& maxX, float& maxY) const override;
    static void describe(Describe<BoxCollider2D>& d);
};
