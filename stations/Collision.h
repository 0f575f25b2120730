// Holds a position set in the scene; it has no behaviour of its own.
#pragma once
#include "platform/core/math.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Collision : public Behaviour {
public:
    Vec3 btnposition;

    static void describe(Describe<Collision>& d);
};
