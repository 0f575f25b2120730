// A drop target that answers a tap as well as a drag: with an object picked by a tap waiting
// (DragBase), a press here carries it into the trigger of `into` (this object when unset),
// where it lands as a dragged one does. Put it on whatever the child touches of the target:
// the target itself, or a part of it that has its own collider. The carried object heads
// for `towards` where it is set (the spot it lands on), else for the middle of the trigger,
// and then stops as soon as it is in.
#pragma once
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Tap_Target : public Behaviour {
public:
    Ref<GameObject> into;
    Ref<GameObject> towards;

    GameObject* target() const { return into ? into.get() : gameObject(); }
    void onPointerDown(const PointerEvent& e) override;
    bool handlesPointer() const override { return true; }
    static void describe(Describe<Tap_Target>& d);
};
