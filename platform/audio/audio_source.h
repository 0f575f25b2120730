// Plays audio clips. One-shots overlap; play() restarts the source's own clip.
#pragma once
#include "platform/core/assets.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class AudioSource : public Component {
public:
    AudioClip clip;
    float volume = 1;
    bool loop = false;
    bool playOnAwake = false;  // plays whenever it comes on: created, or its object shown again

    void play();  // from the start
    void stop();
    void playOneShot(const AudioClip& c, float volumeScale = 1);
    bool isPlaying() const;

    void onEnable() override;
    static void flushStartOnCreation();  // end of every frame
    void onDestroy() override;
    static void describe(Describe<AudioSource>& d);

private:
    int channel_ = -1;
};
