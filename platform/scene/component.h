// Component: behaviour attached to a GameObject. The engine calls its steps:
//   awake   once, when its object is first active in the hierarchy (even while disabled)
//   start   once, the first time it is enabled with its object active, before its first update
//   update  every frame while enabled and active
//   onPointerDown / onDrag / onPointerUp   pointer on the object's collider or UI rectangle
//   onTriggerEnter                         a collider started to overlap a trigger
// Delayed calls (`invoke`) and timed routines belong to the component and die with it.
#pragma once
#include <string>
#include <vector>

#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/object.h"
#include "platform/scene/routine.h"

class Collider2D;
struct ClassInfo;

struct PointerEvent {
    Vec2 screen;  // pixels, origin top left
};

class Component : public Referable {
public:
    Component();
    // Copies take the fields; owner, life steps, calls and routines start afresh, and the copy
    // has a serial of its own.
    Component(const Component& o);
    Component& operator=(const Component&) = delete;
    ~Component() override;
    void setEnabledSilently(bool on) { enabled_ = on; }
    virtual void remapReferences(const std::vector<std::pair<GameObject*, GameObject*>>& pairs);

    GameObject* gameObject() const { return owner_; }
    GameObject* owner() const { return owner_; }
    template <class T>
    T* get() const { return owner_ ? owner_->get<T>() : nullptr; }

    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    bool isActiveAndEnabled() const;

    virtual void awake() {}
    virtual void start() {}
    virtual void update() {}
    virtual void onEnable() {}
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onPointerDown(const PointerEvent&) {}
    virtual void onDrag(const PointerEvent&) {}
    virtual void onPointerUp(const PointerEvent&) {}
    virtual void onTriggerEnter(Collider2D*) {}
    // True for components that take pointer presses on their object.
    virtual bool handlesPointer() const { return false; }

    // Delayed call of a method of this component, by its registered name.
    void invoke(const std::string& method, float delaySeconds);
    // Timed routines. The first step has already run when startRoutine returns.
    void startRoutine(Routine r);
    // Starts a routine method by its registered name with one number (ignored by methods
    // that take none). Returns false when no such routine method exists.
    bool startRoutine(const std::string& method, float arg);
    int routineCount() const;

    std::string className() const;
    const ClassInfo* classInfo() const;

    // The engine's own kinds that the frame loop looks for, so that it need not ask every
    // component for its type each frame.
    enum Kind : unsigned { AnimatorKind = 1, ParticleKind = 2, ColliderKind = 4, SpriteKind = 8, CameraKind = 16, CutOutKind = 32 };
    unsigned kind() const { return kind_; }
    // Frame step 7 for the kinds that move by themselves (animators, bursts), in hierarchy
    // order, while the component's object is active.
    virtual void animate(float /*dt*/) {}

    // Engine bookkeeping
    bool awoken() const { return awoken_; }
    bool started() const { return started_; }
    // Different for every component made in this run, copies included, and from every
    // object's (platform/scene/handle.h).
    unsigned long long serial() const { return serial_; }

protected:
    unsigned kind_ = 0;

private:
    friend class GameObject;
    friend class World;
    friend class Clock;
    GameObject* owner_ = nullptr;
    unsigned long long serial_;
    bool enabled_ = true;
    bool awoken_ = false;
    bool started_ = false;
    bool enableSent_ = false;
    struct Pending {
        std::string method;
        double due;
        long long frame;
        long long seq;
    };
    std::vector<Pending> invokes_;
    std::vector<Routine> routines_;
};

// Game components derive from Behaviour.
using Behaviour = Component;
