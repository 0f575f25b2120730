// Shows the cup of the machine-filled cup (product 3) in the chosen variant.
#pragma once
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Machine_CupActive : public Behaviour {
public:
    std::vector<Ref<GameObject>> cupmachine;  // one cup per variant, all hidden as saved

    void start() override;
    static void describe(Describe<Machine_CupActive>& d);
};
