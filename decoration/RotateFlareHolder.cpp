/*
 * Applies three local turns a frame, scaled by frame time so that the speed does not depend on the
 * frame rate.
 */
#include "decoration/RotateFlareHolder.h"

#include "platform/scene/clock.h"
#include "platform/scene/registry.h"

void RotateFlareHolder::update() {
    float t = Time::deltaTime();
    GameObject* o = owner();
    o->rotateLocal({0, 1, 0}, -60.0f * t);
    o->rotateLocal({1, 0, 0}, -30.0f * t);
    o->rotateLocal({0, 0, 1}, -12.0f * t);
}

void RotateFlareHolder::describe(Describe<RotateFlareHolder>&) {}
REGISTER_COMPONENT(RotateFlareHolder);
