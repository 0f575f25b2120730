// The pour of the cone machine and the slush machine: a tap on a flavour shows the machine's
// stream, and 0.2 s later the filling takes the flavour's picture and grows from nothing.
// At 2.2 s the stream stops, Next (or, at the slush machine, the slush) shows, and the
// flavour list, paused while the machine pours, can be used again.
#pragma once
#include <vector>

#include "platform/core/assets.h"
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/gui/image.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"
#include "platform/scene/routine.h"

// The flavour list is paused while a machine pours: the scroll view of "scrol_react1" stops
// scrolling and the button of every "Finish"-tagged object (the flavour buttons) stops
// taking presses.
void setFlavourScroll(bool on);
void setFinishButtons(bool on);

class Layer_active : public Behaviour {
public:
    Ref<GameObject> layer;        // the machine's stream, hidden as saved
    Ref<Image> oldlayerscope;     // the filling, with an Animator that grows it from 0
    std::vector<Sprite> layer_scope;
    Vec3 btnposition;             // where the flavour list content goes at each press
    Ref<GameObject> content;
    Ref<GameObject> slush;        // slush machine: shown when the pour ends
    Ref<GameObject> nextbtn;      // other machines: shown when the pour ends

    static int layer_value;  // the flavour poured last, one-based; 0 before the first pour
    static bool isone;       // a pour has ended in this scene

    void start() override;
    void layer_Fun(int a);
    Routine Load_Wait(float WaitTime);

    static void describe(Describe<Layer_active>& d);
};
