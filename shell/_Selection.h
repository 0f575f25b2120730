// The product selection: six product buttons and Home.
#pragma once
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"
#include "platform/scene/routine.h"

class _Selection : public Behaviour {
public:
    std::vector<Ref<GameObject>> btn;
    Ref<ParticleEffect> hit;
    std::vector<Ref<GameObject>> tick;

    // The product picked: 1, 2 cones, 3, 4 cups, 5 the third cone, 6 the slush; 0 = none yet.
    static int scene_value;

    void start() override;
    void Selection_Fun(int a);
    Routine Wait_Load(float WaitTime);
    void wait_Home();
    void Home();

    static void describe(Describe<_Selection>& d);
};
