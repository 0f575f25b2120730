// Shows a finished scoop cup: once, when it starts (with its scene, or when its object is
// first shown), the cup of the chosen base variant is shown. The scoops in it are shown by
// the cup flavour display next to it.
#pragma once
#include <vector>

#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Cup_CubeActive : public Behaviour {
public:
    std::vector<Ref<GameObject>> cupcube;  // one cup per base variant, all hidden as saved

    void start() override;
    static void describe(Describe<Cup_CubeActive>& d);
};
