/*
 * Fades a white picture out after each captured frame. Two gallery subscriptions drive it: a
 * request for a frame puts the flash out, and a captured frame sets left_ to time, which update()
 * then counts down to zero.
 */
#include "decoration/Camera_Flash.h"

#include <algorithm>

#include "platform/outside/gallery.h"
#include "platform/scene/clock.h"
#include "platform/scene/object.h"
#include "platform/scene/registry.h"

void Camera_Flash::start() {
    off();
    requested_ = Gallery::frameRequested().subscribe([this] { off(); });
    captured_ = Gallery::frameCaptured().subscribe([this] {
        left_ = time;
        show(strength);
    });
}

void Camera_Flash::update() {
    if (left_ <= 0) return;
    left_ -= Time::deltaTime();
    // A time of zero leaves here, before the division below.
    if (left_ <= 0 || time <= 0) return off();
    // Halfway through k is 0.5, so a strength of 0.85 shows at about 0.21.
    float k = left_ / time;
    show(strength * k * k);  // quick to fade, soft at the end
}

void Camera_Flash::show(float alpha) {
    if (!flash) return;
    flash->color = {1, 1, 1, std::clamp(alpha, 0.0f, 1.0f)};
    flash->gameObject()->setActive(true);
}

void Camera_Flash::off() {
    left_ = 0;
    if (flash) flash->gameObject()->setActive(false);
}

void Camera_Flash::onDestroy() {
    // Both callbacks hold this object's pointer, so they must not outlive it.
    if (requested_) Gallery::frameRequested().unsubscribe(requested_);
    if (captured_) Gallery::frameCaptured().unsubscribe(captured_);
    requested_ = captured_ = 0;
}

void Camera_Flash::describe(Describe<Camera_Flash>& d) {
    d.field("flash", &Camera_Flash::flash);
    d.field("time", &Camera_Flash::time, Range{0, 5});
    d.field("strength", &Camera_Flash::strength, Ranges::Fraction);
}
REGISTER_COMPONENT(Camera_Flash);
