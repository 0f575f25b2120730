// The sound switch: `on` shows while sound plays and mutes when pressed; `off` shows while
// muted and brings full volume back. The volume is the whole game's and is not saved; each
// time the switch comes on (its scene starts) it shows the control that matches it, so a
// tap always does what the child sees.
#pragma once
#include "platform/core/ref.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class sound_volue : public Behaviour {
public:
    Ref<GameObject> on;
    Ref<GameObject> off;

    void onEnable() override;
    void On_Fun();
    void off_Fun();
    void show(bool sounding);
    static void describe(Describe<sound_volue>& d);
};
