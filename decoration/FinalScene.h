// The bite placer: a touch inside the bite area (-2.4 < x < 2.4, -1.91 < y < 0, world units,
// all bounds strict) plays the munch and leaves a copy of the bite-mark template "DepthMask"
// at the touched point. Owned by the treat's EatScript; not placed on any object.
#pragma once
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class FinalScene : public Behaviour {
public:
    void AddMask(float x, float y);  // world coordinates of the touch

    static bool inBiteArea(float x, float y) { return -1.91f < y && x < 2.4f && -2.4f < x && y < 0.0f; }
    static void describe(Describe<FinalScene>& d);
};
