// Holds a position set in the scene; it has no behaviour of its own.
#pragma once
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/math.h"

class Collision : public Behaviour {
public:
    Vec3 btnposition;

    static void describe(Describe<Collision>& d);
};
