// The sound switch: `on` shows while sound plays and mutes when pressed; `off` shows while
// muted and brings full volume back. The volume is the whole game's and is not saved.
#pragma once
#include "platform/component.h"
#include "platform/describe.h"
#include "platform/ref.h"

class sound_volue : public Behaviour {
public:
    Ref<GameObject> on;
    Ref<GameObject> off;

    void On_Fun();
    void off_Fun();
    static void describe(Describe<sound_volue>& d);
};
