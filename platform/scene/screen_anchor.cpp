/*
 * Moves and scales an object from the height and scale it had in awake(), so placing it again
 * never adds to an earlier shift. update() does so only when the main camera's size differs from
 * placedFor_.
 */
#include "platform/scene/screen_anchor.h"

#include <algorithm>

#include "platform/scene/camera.h"
#include "platform/scene/rect_transform.h"
#include "platform/scene/registry.h"

void ScreenAnchor::awake() {
    restY_ = owner()->localPosition.y;
    restScale_ = owner()->localScale;
}

void ScreenAnchor::update() {
    Camera* cam = Camera::mainCamera();
    if (!cam || cam->size == placedFor_) return;
    place();
}

void ScreenAnchor::place() {
    Camera* cam = Camera::mainCamera();
    if (!cam) return;
    placedFor_ = cam->size;
    float units = owner()->get<RectTransform>() ? 100.0f : 1.0f;  // canvas units to the world unit
    // With shrink 0.5 and a camera at half of referenceSize, k is 1 - 0.5 * 0.5 = 0.75; the min
    // keeps k at 1 on taller screens.
    float k = 1.0f - shrink * (1.0f - std::min(1.0f, cam->size / referenceSize));
    float pivot = pivotY * units;
    float a = cam->size > referenceSize && tallAnchorY >= 0 ? tallAnchorY : anchorY;
    // For anchorY 1, no shrink, reference 9.6 and camera size 8, the shift is 1 * (8 - 9.6) = -1.6
    // units.
    owner()->localPosition.y = pivot + (restY_ - pivot) * k + (2.0f * a - 1.0f) * (cam->size - referenceSize) * units;
    owner()->localScale = {restScale_.x * k, restScale_.y * k, restScale_.z};
}

void ScreenAnchor::describe(Describe<ScreenAnchor>& d) {
    d.field("anchorY", &ScreenAnchor::anchorY, Ranges::Fraction);
    d.field("tallAnchorY", &ScreenAnchor::tallAnchorY, Range{-1, 1});
    d.field("referenceSize", &ScreenAnchor::referenceSize, Range{0.01, 16384});
    d.field("shrink", &ScreenAnchor::shrink, Ranges::Fraction);
    d.field("pivotY", &ScreenAnchor::pivotY, Ranges::Numbers);
}
REGISTER_COMPONENT(ScreenAnchor);
