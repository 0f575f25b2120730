/*
 * Finds trigger contacts by testing each trigger against the other enabled colliders, compares
 * them with the previous step's set, and calls onTriggerEnter for the new ones.
 */
#include "platform/physics2d/physics.h"

#include <algorithm>
#include <vector>

#include "platform/physics2d/collider2d.h"
#include "platform/scene/world.h"

WORLD_PART(Triggers, Physics);

void Physics::step(bool) {
    std::vector<Collider2D*> all;
    // The kind bit is what makes the static_cast valid.
    for (auto* c : world_.activeComponents())
        if ((c->kind() & Component::ColliderKind) && c->enabled()) all.push_back(static_cast<Collider2D*>(c));
    std::set<std::pair<Handle, Handle>> now;
    std::vector<std::pair<Ref<Collider2D>, Ref<Collider2D>>> entries;
    for (auto* trig : all) {
        if (!trig->isTrigger) continue;
        for (auto* other : all) {
            // Colliders on one object never trigger each other.
            if (other == trig || other->owner() == trig->owner()) continue;
            if (!trig->overlaps(*other)) continue;
            auto key = std::make_pair(Handle(trig), Handle(other));
            now.insert(key);
            // Two overlapping triggers give two keys, (a, b) and (b, a), and so two entries.
            if (!touching_.count(key)) entries.push_back({trig, other});
        }
    }
    touching_ = std::move(now);
    // Dispatch after the whole step has been collected.
    for (auto& [t, o] : entries) {
        for (auto [self, other] : {std::pair{t, o}, std::pair{o, t}}) {
            Collider2D* s = self.get();
            Collider2D* x = other.get();
            // An earlier handler may have destroyed either collider, so both are looked up again
            // for each side.
            if (!s || !x) continue;
            std::vector<Component*> comps;
            // Copied first, as a handler may add or remove components during the loop.
            for (auto& c : s->owner()->components()) comps.push_back(c.get());
            for (auto* c : comps) {
                Ref<Component> alive(c);
                if (alive && c->isActiveAndEnabled()) c->onTriggerEnter(x);
            }
        }
    }
}
