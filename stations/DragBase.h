// What the three drag controllers share: their fields, the press step and the drag step.
// At the press the object's position is saved in GameManager::is_old_position and the
// distance from the finger kept in `offset`, so the grab point stays under the finger while
// the object follows it. Each controller adds its own release step. Every step raises its
// notification for whoever has subscribed (nothing in the game does). When the window
// changes shape while the object is held, it goes back to its place in the new layout.
#pragma once
#include "platform/core/math.h"
#include "platform/core/signal.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class DragBase : public Behaviour {
public:
    Vec3 screenPoint;  // only its z is used: the depth of the pointer's screen point
    Vec3 offset;       // object position minus pointer world position, taken at the press

    Signal ActionDownEvent;
    Signal ActionMoveEvent;
    Signal ActionUpEvent;

    void onPointerDown(const PointerEvent& e) override;
    void onDrag(const PointerEvent& e) override;
    bool handlesPointer() const override { return true; }

protected:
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
    Vec3 pressLocal_;          // the local position at the press
    float pressViewSize_ = 0;  // the main camera's size at the press: the layout it was in
};
