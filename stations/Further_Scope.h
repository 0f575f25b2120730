// Shows the three layers or scoops of a finished cup: the scoops dropped into the cup when a
// scoop was pressed since the product was chosen, else the layers the cup machine filled.
#pragma once
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/ref.h"

#if __has_include("stations/Scope_Adjustcup.h")
#include "stations/Scope_Adjustcup.h"
#else
// The scoop cup is built on its own branch; until it joins this one, its three flavour
// slots are declared here alone (and defined in Further_Scope.cpp) so that the cup display
// builds and can be tested.
class Scope_Adjustcup {
public:
    static int cupcube1, cupcube2, cupcube3;
};
#endif

class Further_Scope : public Behaviour {
public:
    Ref<GameObject> scopebg1;
    Ref<GameObject> scopebg2;
    Ref<GameObject> scopebg3;
    std::vector<Sprite> scope1;
    std::vector<Sprite> scope2;
    std::vector<Sprite> scope3;

    void start() override;
    static void describe(Describe<Further_Scope>& d);
};
