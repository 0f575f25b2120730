#include "shell/SpriteButton.h"

#include <cmath>

#include "platform/audio/audio_source.h"
#include "platform/input/input.h"
#include "platform/scene/clock.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"
#include "shell/Feedback.h"

void SpriteButton::onPointerDown(const PointerEvent&) {
    auto* src = sound ? get<AudioSource>() : nullptr;
    if (src)
        src->playOneShot(sound);
    else
        buttonSound();
    if (moving_)
        followLayout();
    else
        rest_ = squashed()->localScale;
    moving_ = true;
    held_ = true;
    setSquash(pressScale);
}

void SpriteButton::onPointerUp(const PointerEvent& e) {
    if (!held_) return;
    held_ = false;
    wobbleAge_ = 0;
    if (over(e.screen)) callBindings(onClick, this);
}

// Released over this object, and nothing of the user interface lies on top of it there.
bool SpriteButton::over(Vec2 screen) const {
    return InputSystem::of(gameObject()->world()).releaseLandsOn(gameObject(), screen);
}

void SpriteButton::update() {
    if (!moving_) return;
    followLayout();
    if (held_) return;
    wobbleAge_ += Time::deltaTime();
    float k = wobbleTime > 0 ? wobbleAge_ / wobbleTime : 1.0f;
    if (k >= 1.0f) {
        squashed()->localScale = rest_;
        moving_ = false;
        return;
    }
    // From the squash through a few shrinking overshoots back to rest.
    const float pi = 3.14159265f;
    setSquash(1.0f + (pressScale - 1.0f) * std::cos(k * 3.0f * pi) * (1.0f - k) * (1.0f - k));
}

void SpriteButton::onDisable() {
    if (moving_) {
        followLayout();
        squashed()->localScale = rest_;
    }
    moving_ = held_ = false;
}

void SpriteButton::setSquash(float k) {
    squashed()->localScale = {rest_.x * k, rest_.y * k, rest_.z};
    applied_ = squashed()->localScale;
    appliedK_ = k;
}

// Something else set the scale while it squashed or wobbled (the layout of a window that
// changed shape sets the size at rest): that is its rest scale from now on.
void SpriteButton::followLayout() {
    Vec3 now = squashed()->localScale;
    if (now.x == applied_.x && now.y == applied_.y && now.z == applied_.z) return;
    rest_ = now;
    setSquash(appliedK_);
}

void SpriteButton::describe(Describe<SpriteButton>& d) {
    d.field("onClick", &SpriteButton::onClick);
    d.field("pressScale", &SpriteButton::pressScale, Range{0, 10});
    d.field("wobbleTime", &SpriteButton::wobbleTime, Ranges::Seconds);
    d.field("sound", &SpriteButton::sound);
    d.field("target", &SpriteButton::target);
}
REGISTER_COMPONENT(SpriteButton);
