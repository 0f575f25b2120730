// Scene controller of the slush machine: once a pour has ended the slush keeps bubbling (the
// scene's tweens with id "slush"), the slush button puts the straw in and brings up Next,
// and Next and Home leave the scene.
#pragma once
#include "platform/core/ref.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"
#include "platform/scene/routine.h"

class Slush_Play : public Behaviour {
public:
    Ref<GameObject> nxtbtn;
    Ref<GameObject> slushbtn;
    Ref<ParticleEffect> hit;
    Ref<GameObject> straw;

    void update() override;
    void Slush_Fun();
    void next_fun();
    Routine nextscene();
    void Home_fun();
    void home_scene();

    static void describe(Describe<Slush_Play>& d);
};
