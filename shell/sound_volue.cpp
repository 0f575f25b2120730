/*
 * Sets the listener volume to 0 or 1 and shows the matching one of two controls, reading the real
 * volume again whenever the component is enabled.
 */
#include "shell/sound_volue.h"

#include "platform/audio/audio.h"
#include "platform/scene/registry.h"

void sound_volue::show(bool sounding) {
    if (on) on->setActive(sounding);
    if (off) off->setActive(!sounding);
}

// A volume of 0.3 counts as sounding too.
void sound_volue::onEnable() { show(Audio::listenerVolume() > 0.0f); }

void sound_volue::On_Fun() {
    Audio::setListenerVolume(0.0f);
    show(false);
}

void sound_volue::off_Fun() {
    Audio::setListenerVolume(1.0f);
    show(true);
}

void sound_volue::describe(Describe<sound_volue>& d) {
    d.field("on", &sound_volue::on);
    d.field("off", &sound_volue::off);
    d.method("On_Fun", &sound_volue::On_Fun);
    d.method("off_Fun", &sound_volue::off_Fun);
}
REGISTER_COMPONENT(sound_volue);
