// Keeps a world object where it belongs on screens of another shape: anchorY 1 keeps its
// distance to the top edge of the main camera's view as on the reference screen, 0 to the
// bottom edge, 0.5 to the middle (where it stays), values between share the difference.
// The reference screen's camera size is referenceSize; the fit of the camera that changes the
// size runs before, so the object is in place in the frame the screen changes.
#pragma once
#include "component.h"
#include "describe.h"

class ScreenAnchor : public Component {
public:
    float anchorY = 0.5f;
    float referenceSize = 9.6f;

    void awake() override;
    void update() override;
    static void describe(Describe<ScreenAnchor>& d);

private:
    float restY_ = 0;  // the object's height on the reference screen
};
