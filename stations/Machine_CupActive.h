// Shows the cup of the machine-filled cup (product 3) in the chosen variant.
#pragma once
#include <vector>

#include "platform/component.h"
#include "platform/describe.h"
#include "platform/ref.h"

class Machine_CupActive : public Behaviour {
public:
    std::vector<Ref<GameObject>> cupmachine;  // one cup per variant, all hidden as saved

    void start() override;
    static void describe(Describe<Machine_CupActive>& d);
};
