// Trigger entries: once a frame, every collider that starts to overlap a trigger collider
// produces one entry (objects moved by dragging included). Entries are collected first and
// dispatched afterwards, to the components of both objects.
#pragma once
#include <set>
#include <utility>

#include "platform/scene/handle.h"
#include "platform/scene/world_part.h"

class Physics : public WorldPart {
public:
    explicit Physics(World& w) : world_(w) {}
    void step(bool held) override;  // frame step 8
    void sceneCleared() override { touching_.clear(); }

private:
    World& world_;
    // The (trigger, other) colliders that overlapped in the last step. By handle: a collider
    // made where one of them was destroyed is a new contact, whose entry is raised.
    std::set<std::pair<Handle, Handle>> touching_;
};
