// The cone that takes one scoop, and the controller of its scene (Next, Home). When its scene
// starts it shows the chosen base; a carried scoop (tagged "Player") that enters its trigger
// lands at once, while still held: burst and plop at the scoop spot, the spot takes the
// flavour of the scoop pressed last, the hand picture goes and Next shows. Every further
// landing changes the scoop's flavour. The plop is the clip of the audio source on this
// object.
#pragma once
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/ref.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"
#include "platform/scene/routine.h"

class Scope_Adjust : public Behaviour {
public:
    std::vector<Sprite> newscope;     // scoop sprite per flavour
    Ref<GameObject> oldscope;         // the scoop spot on the cone
    std::vector<Sprite> new_cone;     // cone sprite per base variant
    Ref<GameObject> old_cone;         // the cone
    std::vector<Sprite> front_layer;  // cone front sprite per base variant
    Ref<GameObject> front;            // the cone's front layer
    Ref<GameObject> nxtbtn;           // Next, hidden until the first landing
    Ref<ParticleEffect> hit;          // burst for landings and for Next

    void start() override;
    void onTriggerEnter(Collider2D* other) override;
    void next_fun();
    Routine nextscene();
    void Home_fun();
    void home_scene();

    static void describe(Describe<Scope_Adjust>& d);
};
