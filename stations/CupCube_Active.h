// Controller of the scoop cup scene: shows the cup of the chosen base variant when the scene
// starts, and serves Next and Home (each with the burst at its button, the scene loading 1 s
// after the press).
#pragma once
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class CupCube_Active : public Behaviour {
public:
    Ref<ParticleEffect> hit;
    Ref<GameObject> nxtbtn;
    Ref<GameObject> homebtn;
    std::vector<Ref<GameObject>> CupCube;  // one cup per base variant, all hidden as saved

    void start() override;
    void next_fun();
    void next_scene();
    void Home_fun();
    void home_scene();

    static void describe(Describe<CupCube_Active>& d);
};
