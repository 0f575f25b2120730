// Scene controller of the cone machine and the cup machine: shows the chosen base (the cone's
// back and front pictures, or in the cup machine the cup of that variant) and serves Next
// and Home.
#pragma once
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/ref.h"
#include "platform/gui/image.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Cone_machineMain : public Behaviour {
public:
    Ref<GameObject> nxtbtn;
    Ref<ParticleEffect> hit;
    std::vector<Ref<GameObject>> cup;  // cup machine only: one cup per variant
    Ref<Image> oldbg;                  // cone scenes: the cone's back picture
    Ref<Image> newfron;                // cone scenes: the cone's front picture
    std::vector<Sprite> spritebg;
    std::vector<Sprite> spritfron;

    void start() override;
    void next_fun();
    void next_scene();
    void Home_fun();
    void home_scene();

    static void describe(Describe<Cone_machineMain>& d);
};
