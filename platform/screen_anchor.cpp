/*
 * Moves an object up or down each update as the main camera's size departs from the reference.
 */
#include "screen_anchor.h"

#include "camera.h"
#include "registry.h"

void ScreenAnchor::awake() { restY_ = owner()->localPosition.y; }

void ScreenAnchor::update() {
    Camera* cam = Camera::mainCamera();
    if (!cam) return;
    // Counted from restY_, so shifts never add up: anchorY 1, referenceSize 9.6 and size 10.6 give
    // restY_ + 1.
    owner()->localPosition.y = restY_ + (2.0f * anchorY - 1.0f) * (cam->size - referenceSize);
}

void ScreenAnchor::describe(Describe<ScreenAnchor>& d) {
    d.field("anchorY", &ScreenAnchor::anchorY, Ranges::Fraction);
    d.field("referenceSize", &ScreenAnchor::referenceSize, Range{0.01, 16384});
}
REGISTER_COMPONENT(ScreenAnchor);
