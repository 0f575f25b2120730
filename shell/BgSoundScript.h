// The music player. Its audio source plays the tune in a loop from the moment it exists;
// keeping the object alive across scene loads is what keeps the music going unbroken.
#pragma once
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class BgSoundScript : public Behaviour {
public:
    static Ref<BgSoundScript> l;

    void start() override;
    static void describe(Describe<BgSoundScript>& d);
};
