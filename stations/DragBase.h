// What the three drag controllers share: their fields, the press step and the drag step.
// At the press the object's position is saved in GameManager::is_old_position and the
// distance from the finger kept in `offset`, so the grab point stays under the finger while
// the object follows it. Each controller adds its own release step. Every step raises its
// notification for whoever has subscribed (nothing in the game does). When the window
// changes shape while the object is held, it goes back to its place in the new layout.
//
// A child who cannot drag yet taps instead: a press and release that hardly moves the object
// picks it (it rocks gently, and a flavour source keeps its held look) until the next press.
// A press then on a drop target that takes taps (`Tap_Target`) carries the picked object
// there: the game holds it as a finger would (the press step, drag steps along the way, the
// release step), so it enters the target's trigger and lands exactly as a dragged one does.
#pragma once
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/core/signal.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"
#include "platform/scene/routine.h"

class DragBase : public Behaviour {
public:
    Vec3 screenPoint;  // only its z is used: the depth of the pointer's screen point
    Vec3 offset;       // object position minus pointer world position, taken at the press

    Signal ActionDownEvent;
    Signal ActionMoveEvent;
    Signal ActionUpEvent;

    // How far (world units) the finger may move between press and release for a tap.
    static constexpr float kTapSlop = 0.3f;
    // Seconds a carry takes at most on its way to the target.
    static constexpr float kCarryTime = 0.55f;

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) final;
    void onTriggerEnter(Collider2D* other) override;
    void update() override;
    void onDisable() override;
    bool handlesPointer() const override { return true; }

    // The object picked by a tap and waiting for its target, or null.
    static DragBase* picked();
    bool carrying() const { return carrying_; }
    // Carries the picked object (if any) into the trigger of `into`, heading for `towards`
    // (null: the trigger's middle, stopping once in); true when one goes.
    static bool carryPickedInto(GameObject* into, GameObject* towards = nullptr);
    // Carries this object there as the game's hold (not while it is held or on its way).
    void carryInto(GameObject* into, GameObject* towards = nullptr);

protected:
    // The controller's own release: what happens when the object is let go.
    virtual void releaseStep() = 0;
    // The steps every release ends with: the cursor shown, ActionUpEvent raised.
    void endRelease();
    // The object back where it was picked up.
    void returnHome();
    template <class T>
    static void describeShared(Describe<T>& d) {
        d.field("screenPoint", &DragBase::screenPoint);
        d.field("offset", &DragBase::offset);
    }

private:
    bool pointerWorld(Vec3& w) const;
    void holdStart();    // what every hold begins with: the place it is taken from
    void pick();
    void unpick();
    Routine carry(Ref<GameObject> into, Ref<GameObject> towards);
    Vec3 pressLocal_;          // the local position at the press
    Vec3 pressWorld_;          // the world position at the press
    float pressViewSize_ = 0;  // the main camera's size at the press: the layout it was in
    Quat restRotation_;        // the rotation before the picked rock
    float rockTime_ = 0;
    bool heldBefore_ = false;  // a finger was down in the last frame (a new press unpicks)
    bool carrying_ = false;
    bool arrived_ = false;
    Ref<GameObject> into_;
    static Ref<DragBase> picked_;
};
