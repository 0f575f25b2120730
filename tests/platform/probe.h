// Test components that record what the engine does to them.
#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/physics2d/collider2d.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"
#include "platform/scene/routine.h"

struct Probe : Behaviour {
    static std::vector<std::string> events;
    std::string label;

    void awake() override { events.push_back("awake:" + label); }
    void start() override { events.push_back("start:" + label); }
    void update() override { ++updates; }
    void onEnable() override { events.push_back("enable:" + label); }
    void onDisable() override { events.push_back("disable:" + label); }
    void onPointerDown(const PointerEvent&) override { events.push_back("down:" + label); }
    void onDrag(const PointerEvent&) override { ++drags; }
    void onPointerUp(const PointerEvent&) override { events.push_back("up:" + label); }
    void onTriggerEnter(Collider2D* other) override { events.push_back("enter:" + label + ":" + other->owner()->name); }
    bool handlesPointer() const override { return true; }

    void ping() { events.push_back("ping:" + label); }
    void pick(int a) { events.push_back("pick:" + label + ":" + std::to_string(a)); }
    void go(std::string scene);  // asks for a scene load
    void hold(GameObject* o) { held = o; }
    GameObject* held = nullptr;
    Routine steps(float w);
    Routine chain(float w);

    int updates = 0;
    int drags = 0;
    static int counter;  // a process-wide slot
    static void describe(Describe<Probe>& d);
};

// Holds data that has no copy of its own: objects holding it cannot be copied.
struct Uncopyable : Behaviour {
    std::unique_ptr<int> data = std::make_unique<int>(1);
    static void describe(Describe<Uncopyable>& d);
};

// The same kind of data, with a copy hook that gives the copy its own.
struct CopiedByHook : Behaviour {
    std::unique_ptr<int> data = std::make_unique<int>(1);
    static void describe(Describe<CopiedByHook>& d);
};

// Destroys the object of whatever enters its object's trigger, as a cup takes the scoop that
// lands in it.
struct Swallow : Behaviour {
    void onTriggerEnter(Collider2D* other) override;
    static void describe(Describe<Swallow>& d);
};

// Leaves an object "Puff" behind when it goes (made in its onDestroy, while the frame's
// destruction is under way), with the freed memory handed back first (support/reused_address.h).
struct Puffer : Behaviour {
    void onDestroy() override;
    static Ref<GameObject> made;
    static const void* madeAt;
    static void describe(Describe<Puffer>& d);
};

// Follows the pointer while held, like the game's drag controllers.
struct Follow : Behaviour {
    void onDrag(const PointerEvent& e) override;
    bool handlesPointer() const override { return true; }
    static void describe(Describe<Follow>& d);
};
