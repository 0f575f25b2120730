// The main menu: Play, Rate and More, and the loop that animates the buttons in turn.
#pragma once
#include "platform/core/ref.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"
#include "platform/scene/routine.h"

class Main_Menu : public Behaviour {
public:
    Ref<GameObject> playbutton;
    Ref<GameObject> rate;
    Ref<GameObject> more;
    Ref<ParticleEffect> hit;
    Ref<GameObject> rateus;

    void start() override;
    Routine wait_animate(float WaiTime);
    void playbuttonOn();
    void playbuttonOf();
    void Play_btn();
    void wait();
    void Rate_Us();
    void more_game();
    Routine Load_Rate(float WaitTime);

    static void describe(Describe<Main_Menu>& d);
};
