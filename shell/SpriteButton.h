// A sprite in the world that works as a button (it needs a collider on its object): a press
// plays the button sound (or its own `sound`, through the audio source on its object, for
// the toys of a scene that answer a tap) and squashes it a little; letting go springs it back with a short
// wobble, and letting go over it calls its bound methods, read from the scene file as a
// Button's onClick is.
#pragma once
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/gui/button.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class SpriteButton : public Behaviour {
public:
    std::vector<Button::Binding> onClick;
    float pressScale = 0.9f;   // scale while held, of the scale at rest
    float wobbleTime = 0.45f;  // seconds of spring-back after the release
    AudioClip sound;           // none: the button sound
    Ref<GameObject> target;    // what squashes and wobbles: this object when none

    void onPointerDown(const PointerEvent& e) override;
    void onPointerUp(const PointerEvent& e) override;
    void update() override;
    void onDisable() override;
    bool handlesPointer() const override { return true; }
    static void describe(Describe<SpriteButton>& d);

private:
    bool over(Vec2 screen) const;
    GameObject* squashed() const { return target ? target.get() : gameObject(); }
    void setSquash(float k);
    void followLayout();
    Vec3 rest_;
    Vec3 applied_;          // the scale it set last
    float appliedK_ = 1;    // the squash of that scale
    bool moving_ = false;  // held or wobbling: the object's scale is not its rest scale
    bool held_ = false;
    float wobbleAge_ = 0;
};
