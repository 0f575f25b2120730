// Keeps a decorative flare turning: every frame, about its own y, then x, then z axis, by
// -60, -30 and -12 degrees a second.
#pragma once
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class RotateFlareHolder : public Behaviour {
public:
    void update() override;
    static void describe(Describe<RotateFlareHolder>& d);
};
