/*
 * Keeps one button-sound player for the run, which plays a randomly drawn clip each time it is
 * asked.
 */
#include "shell/BtnSoundManager.h"

#include "platform/audio/audio_source.h"
#include "platform/scene/clock.h"
#include "platform/scene/registry.h"
#include "shell/Persistent.h"

Ref<BtnSoundManager> BtnSoundManager::Instance;

void BtnSoundManager::start() { keepSingleInstance(this, Instance); }

void BtnSoundManager::PlayBtnSound() {
    // An empty list has no valid index to draw, so the press stays silent.
    if (_BtnSoundList.empty()) return;
    int i = Random::range(0, int(_BtnSoundList.size()));
    if (auto* src = get<AudioSource>()) src->playOneShot(_BtnSoundList[std::size_t(i)], 1.0f);
}

void BtnSoundManager::describe(Describe<BtnSoundManager>& d) {
    d.field("_BtnSoundList", &BtnSoundManager::_BtnSoundList);
    d.method("PlayBtnSound", &BtnSoundManager::PlayBtnSound);
    d.slot("Instance", &BtnSoundManager::Instance);
}
REGISTER_COMPONENT(BtnSoundManager);
