// Trigger entries: once a frame, every collider that starts to overlap a trigger collider
// produces one entry (objects moved by dragging included). Entries are collected first and
// dispatched afterwards, to the components of both objects.
#pragma once
#include <set>
#include <utility>

#include "platform/scene/world_part.h"

class Physics : public WorldPart {
public:
    explicit Physics(World& w) : world_(w) {}
    void step(bool held) override;  // frame step 8
    void sceneCleared() override { touching_.clear(); }

private:
    World& world_;
    std::set<std::pair<const void*, const void*>> touching_;
};
