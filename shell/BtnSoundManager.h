// Plays a button sound: one clip picked at random from _BtnSoundList, as a one-shot on the
// audio source of its own object, so quick presses overlap. Lives for the whole run.
#pragma once
#include <vector>

#include "platform/assets.h"
#include "platform/component.h"
#include "platform/describe.h"

class BtnSoundManager : public Behaviour {
public:
    std::vector<AudioClip> _BtnSoundList;

    static Ref<BtnSoundManager> Instance;

    void start() override;
    void PlayBtnSound();
    static void describe(Describe<BtnSoundManager>& d);
};
