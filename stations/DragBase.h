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
//
// An object with `needsFlavour` set (the waffle cone, which only fetches a scoop) does not
// leave its place until a flavour source has been pressed in this visit: before that a press,
// a drag or a carry only rocks it gently where it stands and has the scene's hint show the
// way to the flavours at once; so does a tap on its target then.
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
    bool needsFlavour = false;  // stays put until a flavour source is pressed in this visit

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
    // Whether it stays put for now: it needs a flavour and none was pressed in this visit.
    bool waiting() const;
    // Every object tagged "Player" that waits so rocks and has the hint show the way (a
    // target tapped with nothing picked); true when there was one.
    static bool refuseWaiting();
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
        d.field("needsFlavour", &DragBase::needsFlavour);
    }

private:
    bool pointerWorld(Vec3& w) const;
    void holdStart();    // what every hold begins with: the place it is taken from
    void pick();
    void unpick();
    void refuse();       // rocks where it stands, and the hint shows the way
    void rock(float degrees);
    Routine carry(Ref<GameObject> into, Ref<GameObject> towards);
    Vec3 pressLocal_;          // the local position at the press
    Vec3 pressWorld_;          // the world position at the press
    float pressViewSize_ = 0;  // the main camera's size at the press: the layout it was in
    Quat restRotation_;        // the rotation before the picked rock
    float rockTime_ = 0;
    float refusedFor_ = 0;     // seconds of the refusing rock still to go
    bool refusedHold_ = false;  // the finger that holds it was refused at its press
    bool heldBefore_ = false;  // a finger was down in the last frame (a new press unpicks)
    bool carrying_ = false;
    bool arrived_ = false;
    Ref<GameObject> into_;
    static Ref<DragBase> picked_;
};
