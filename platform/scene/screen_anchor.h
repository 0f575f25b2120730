// Keeps a world object where it belongs on screens of another shape: anchorY 1 keeps its
// distance to the top edge of the main camera's view as on the reference screen, 0 to the
// bottom edge, 0.5 to the middle (where it stays), values between share the difference.
// On a screen shorter than the reference, `shrink` makes it smaller too, about the height
// pivotY (world units): 0 keeps its size, 1 shrinks it as much as the view's height.
// tallAnchorY, when set (0 to 1), is the anchor on screens taller than the reference, so an
// object can follow one edge on short screens and another on tall ones. On the main camera
// itself it moves the view: anchorY 1 there keeps the view's bottom edge where it is on the
// reference screen (the world is anchored to the bottom), 0.5 leaves the view centred.
// The same works for a user-interface object anchored to the middle of its canvas, in canvas
// units (100 to the world unit). The reference screen's camera size is referenceSize; the
// object is placed again whenever the camera's size changes (the fit runs before), so in the
// frame the screen changes.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class ScreenAnchor : public Component {
public:
    float anchorY = 0.5f;
    float tallAnchorY = -1;  // below 0: anchorY on every screen
    float referenceSize = 9.6f;
    float shrink = 0;
    float pivotY = 0;

    void awake() override;
    void update() override;
    // Places the object for the current camera now (after something else moved it).
    void place();
    static void describe(Describe<ScreenAnchor>& d);

private:
    float restY_ = 0;  // the object's height on the reference screen
    Vec3 restScale_;
    float placedFor_ = -1;  // the camera size it was last placed for
};
