// Shows the three layers or scoops of a finished cup: the scoops dropped into the cup when a
// scoop was pressed since the product was chosen, else the layers the cup machine filled.
#pragma once
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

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
