// Shows a finished cone with one scoop: once, when it starts (with its scene, or when its
// object is first shown), the cone's top and back take the chosen base variant and the scoop
// takes the flavour of the scoop pressed last. A slot that names no picture leaves that
// picture as it is.
#pragma once
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/ref.h"

class Cone_CubeActive : public Behaviour {
public:
    Ref<GameObject> topbg;    // the cone's top part
    Ref<GameObject> backbg;   // the cone's back part
    Ref<GameObject> scopebg;  // the scoop on it
    std::vector<Sprite> top;    // per base variant
    std::vector<Sprite> back;   // per base variant
    std::vector<Sprite> scope;  // per flavour

    void start() override;
    static void describe(Describe<Cone_CubeActive>& d);
};
