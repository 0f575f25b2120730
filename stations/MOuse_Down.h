// A flavour source (a scoop lying ready, or a tub): pressing it records its flavour, gives
// `_object` the held look and shows the hand picture while the finger stays down; letting go
// puts the rest look back and hides the hand. A scoop picked by a tap keeps the held look
// while it waits for its target, and a scoop the game carries there is taken and let go as
// one under a finger is (DragBase). A source that stays put (a tub) let go over what carries
// a scoop away (the waffle cone) sends that to the scene's target that takes taps.
#pragma once
#include "platform/core/assets.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class MOuse_Down : public Behaviour {
public:
    Ref<GameObject> _object;
    Sprite objectsprite;
    Sprite newsprite;
    int scope_value = 0;

    static int scope_value1;  // flavour of the scoop pressed last; 0 before the first press
    static bool isScope;      // a scoop was pressed since the selection or this scene started

    void start() override;
    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    bool handlesPointer() const override { return true; }
    void take();                  // the press: the flavour recorded, held look, hand shown
    void letGo();                 // the release: rest look, hand hidden
    void showHeldLook(bool on);   // the look alone
    static void describe(Describe<MOuse_Down>& d);
};
