// A sticker button of the decoration panel, besides its tap (which chooses the sticker):
// a finger that presses it and moves on takes the sticker out of its cell, chosen, and
// carries a placed copy to where it is let go; let go off the treat, the copy goes again.
// The button of the chosen sticker shows `mark` (one mark for the whole grid) around it;
// the mark goes with the grid when the grid closes.
#pragma once
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Sticker_Pick : public Behaviour {
public:
    Ref<GameObject> mark;

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void update() override;
    void onDisable() override;
    bool handlesPointer() const override { return true; }
    int number() const;  // this button's sticker number, from the panel's sticker buttons (0: none)
    static void describe(Describe<Sticker_Pick>& d);

private:
    void takeOut(Vec2 screen);
    bool armed_ = false;
    Vec2 pressAt_;
    Ref<GameObject> carried_;
};
