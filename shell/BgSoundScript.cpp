/*
 * Registers the first music player in the slot l; keepSingleInstance() removes the object of a
 * later copy.
 */
#include "shell/BgSoundScript.h"

#include "platform/scene/registry.h"
#include "shell/Persistent.h"

Ref<BgSoundScript> BgSoundScript::l;

void BgSoundScript::start() { keepSingleInstance(this, l); }

void BgSoundScript::describe(Describe<BgSoundScript>& d) { d.slot("l", &BgSoundScript::l); }
REGISTER_COMPONENT(BgSoundScript);
