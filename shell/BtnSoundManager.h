// Plays a button sound: one clip picked at random from _BtnSoundList, as a one-shot on the
// audio source of its own object, so quick presses overlap. Lives for the whole run.
#pragma once
#include <vector>

#include "platform/core/assets.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class BtnSoundManager : public Behaviour {
public:
    std::vector<AudioClip> _BtnSoundList;

    static Ref<BtnSoundManager> Instance;

    void start() override;
    void PlayBtnSound();
    static void describe(Describe<BtnSoundManager>& d);
};
