// The eat button of the decoration scene: switches from decorating to eating in place, so
// the toppings and stickers stay on the treat. The decorating controls and the sticker
// stamp's pads go away, the eating view's objects (the flare behind the treat, the bite
// template, the munch sound) and the bite pads come in.
#pragma once
#include <vector>

#include "platform/core/ref.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Eat_Mode : public Behaviour {
public:
    Ref<GameObject> eatbtn;
    Ref<ParticleEffect> hit;
    std::vector<Ref<GameObject>> hide;  // hidden on the way in
    std::vector<Ref<GameObject>> show;  // shown on the way in

    void Eat_Fun();
    static void describe(Describe<Eat_Mode>& d);
};
