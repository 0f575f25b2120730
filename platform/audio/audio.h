// The sound system. Without a sound device the game runs silent (logged once). The clips that
// start are recorded, so tests can see what played: the newest kPlayRecordSize of them, so a
// long run does not grow the record without end.
#pragma once
#include <cstddef>
#include <deque>
#include <string>

#include "platform/core/assets.h"
#include "platform/scene/handle.h"

struct PlayRecord {
    std::string clip;
    std::string source;  // the object that played it
    bool oneShot = false;
    double time = 0;
};

class Audio {
public:
    static bool open();  // false: silent run
    static void close();
    static bool available();
    static void setListenerVolume(float v);  // 0 to 1, for every sound
    static float listenerVolume();
    // Every sound and the music hold where they are (a full-screen advert), then go on.
    static void pauseAll(bool paused);
    static bool pausedAll();
    static constexpr std::size_t kPlayRecordSize = 4096;
    static const std::deque<PlayRecord>& played();  // oldest first
    static int playCount(const std::string& clip);   // within the record
    static void clearPlayed();

    // Used by AudioSource
    // `owner` claims the channel for a source's own sound (empty for one-shots, which belong
    // to nobody once started); a channel is the owner's only while it plays what it started.
    // By handle: a source made where one was destroyed whose sound still plays is not taken
    // for it.
    static int playChunk(const AudioClip& clip, float volume, bool loop, int channel, const std::string& source, Handle owner);
    static void stopChannel(int channel);
    static bool channelPlaying(int channel, Handle owner);
};
