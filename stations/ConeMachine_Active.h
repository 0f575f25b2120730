// Shows the finished machine cone (product 1) wherever the treat is shown again: the cone's
// top and back in the chosen variant, and the filling in the flavour poured last.
#pragma once
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/ref.h"

class ConeMachine_Active : public Behaviour {
public:
    Ref<GameObject> topbg;
    Ref<GameObject> backbg;
    Ref<GameObject> scopebg;
    std::vector<Sprite> top;
    std::vector<Sprite> back;
    std::vector<Sprite> scope;

    void start() override;
    static void describe(Describe<ConeMachine_Active>& d);
};
