// Keeps a decorative flare turning: every frame, about its own y, then x, then z axis, by
// -60, -30 and -12 degrees a second.
#pragma once
#include "platform/component.h"
#include "platform/describe.h"

class RotateFlareHolder : public Behaviour {
public:
    void update() override;
    static void describe(Describe<RotateFlareHolder>& d);
};
