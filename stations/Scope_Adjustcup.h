// The cup that takes three scoops. Each carried scoop (tagged "Player") that enters its
// trigger lands at once, while still held, in the next of the three spots: burst and plop at
// the spot, the spot takes the flavour of the scoop pressed last, which is also kept in
// cupcube1..3 for the finished-treat display. The third landing shows Next and starts the
// count again, so a fourth landing refills the first spot. The plop is the clip of the audio
// source on this object.
#pragma once
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/ref.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Scope_Adjustcup : public Behaviour {
public:
    std::vector<Sprite> newscope;  // scoop sprite per flavour
    Ref<GameObject> oldscope;      // first scoop spot in the cup
    Ref<GameObject> oldscope1;     // second
    Ref<GameObject> oldscope2;     // third
    Ref<GameObject> nxtbtn;        // Next, hidden until the third landing
    Ref<ParticleEffect> hit;

    static int scope_add;  // scoops landed in the current fill of three
    static int cupcube1;   // flavours at spots 1, 2 and 3; 0 before the first fill of the run
    static int cupcube2;
    static int cupcube3;

    void start() override;
    void onTriggerEnter(Collider2D* other) override;

    static void describe(Describe<Scope_Adjustcup>& d);
};
