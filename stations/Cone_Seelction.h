// The base choice: shows the panel of base variants that fits the product, stores the
// variant the child picks and, on Next, loads the machine scene of the product.
#pragma once
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"
#include "platform/scene/routine.h"

class Cone_Seelction : public Behaviour {
public:
    Ref<ParticleEffect> hit;
    std::vector<Ref<GameObject>> btn;
    std::vector<Ref<GameObject>> btn1;
    std::vector<Ref<GameObject>> btn2;
    Ref<GameObject> nextbtn;
    std::vector<Ref<GameObject>> select;

    // The base variant picked, one-based; 0 while none is picked.
    static int coneCube_value;

    void start() override;
    void ConeCube_Fun(int a);
    void part_fun();
    void markChoice();
    void next();
    Routine Load_Scene(float WaitTime);

    static void describe(Describe<Cone_Seelction>& d);
};
