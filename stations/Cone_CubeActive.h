// Shows a finished cone with one scoop: once, when it starts (with its scene, or when its
// object is first shown), the cone's top and back take the chosen base variant and the scoop
// takes the flavour of the scoop pressed last. A slot that names no picture leaves that
// picture as it is.
#pragma once
#include "platform/scene/describe.h"
#include "stations/ConeDisplay.h"

class Cone_CubeActive : public ConeDisplay {
public:
    void start() override;
    static void describe(Describe<Cone_CubeActive>& d);
};
