// Shows the finished machine cone (product 1) wherever the treat is shown again: the cone's
// top and back in the chosen variant, and the filling in the flavour poured last.
#pragma once
#include "platform/scene/describe.h"
#include "stations/ConeDisplay.h"

class ConeMachine_Active : public ConeDisplay {
public:
    void start() override;
    static void describe(Describe<ConeMachine_Active>& d);
};
