// On the treat in the eating view (its object needs a collider): every press hands the
// pressed world point to the bite placer, hides the pointer and raises ActionDownEvent.
#pragma once
#include "decoration/FinalScene.h"
#include "platform/core/signal.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class EatScript : public Behaviour {
public:
    FinalScene fsScript;     // made with the component, lives as long as it
    Signal ActionDownEvent;  // after every press; nothing in the game listens

    EatScript() = default;
    // A copy has its own placer and no listeners.
    EatScript(const EatScript& o) : Behaviour(o) {}

    void onPointerDown(const PointerEvent& e) override;
    bool handlesPointer() const override { return true; }
    static void describe(Describe<EatScript>& d);
};
