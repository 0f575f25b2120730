// The pour of the cup machine: each tap on a flavour raises the fill stage, shows the stream
// and has the scene's Cup_Fill grow the next layer; the stream stops and the flavour list
// comes back 2.3 s after the tap.
#pragma once
#include "platform/core/math.h"
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class Layer_activecup : public Behaviour {
public:
    Ref<GameObject> layer;  // the machine's stream, hidden as saved
    Vec3 btnposition;
    Ref<GameObject> content;

    static Ref<Layer_activecup> instance;
    static int layer_value;  // the flavour poured last, one-based
    static int scope_plus;   // cup layers poured: 1 to 3, 4 for a moment when a new cup starts

    void start() override;
    void layer_Fun(int a);
    void layer_fun();

    static void describe(Describe<Layer_activecup>& d);
};
