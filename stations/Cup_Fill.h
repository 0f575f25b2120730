// The cup machine's filler: each pour grows the next of three stacked layers in the cup,
// 0.2 s after the tap and over 2 s, in the poured flavour, and records that flavour for the
// finished-cup display. The third layer brings up Next; a fourth pour empties the cup and
// starts again from the bottom layer.
#pragma once
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"
#include "platform/scene/routine.h"

class Cup_Fill : public Behaviour {
public:
    static Ref<Cup_Fill> instance;
    Ref<GameObject> oldlayerscope;   // bottom layer, saved at scale 0
    Ref<GameObject> oldlayerscope1;  // middle layer
    Ref<GameObject> oldlayerscope2;  // top layer
    std::vector<Sprite> layer_scope; // layer picture per flavour
    static int machine1;             // flavour of each layer, one-based; 0 = not filled
    static int machine2;
    static int machine3;
    std::vector<float> x;            // full local scale of layer 1, 2, 3
    std::vector<float> y;
    Ref<GameObject> next;

    void start() override;
    void Cup_Method();
    Routine Load_Wait(float WaitTime);

    static void describe(Describe<Cup_Fill>& d);
};
