#include "platform/audio/audio_source.h"
#include "platform/scene/world_part.h"

#include "platform/audio/audio.h"
#include "platform/scene/registry.h"

namespace {
std::vector<Ref<AudioSource>>& startList() {
    static std::vector<Ref<AudioSource>> l;
    return l;
}
}  // namespace

void AudioSource::onEnable() {
    // Sources that play when they come on (created, or their object shown again) start at
    // the end of the frame, once copies that remove themselves in this frame are gone: a
    // duplicate music player never makes a sound.
    if (playOnAwake) startList().push_back(this);
}

namespace {
// Sounds that start on creation start once the frame's destruction is done.
struct StartOnCreation : WorldPart {
    explicit StartOnCreation(World&) {}
    void step(bool) override { AudioSource::flushStartOnCreation(); }
};
WORLD_PART(Sounds, StartOnCreation);
}  // namespace

void AudioSource::flushStartOnCreation() {
    auto list = std::move(startList());
    startList().clear();
    for (auto& r : list) {
        AudioSource* s = r.get();
        if (s && s->isActiveAndEnabled() && !s->owner()->destroyRequested()) s->play();
    }
}

void AudioSource::play() {
    if (!clip) return;
    // Restart on our own channel only while it still plays our clip: once it has ended, the
    // mixer may have given that channel to another sound, which must not be cut off.
    int reuse = isPlaying() ? channel_ : -1;
    channel_ = Audio::playChunk(clip, volume, loop, reuse, owner() ? owner()->name : "", Handle(this));
}

void AudioSource::stop() {
    if (isPlaying()) Audio::stopChannel(channel_);
    channel_ = -1;
}

void AudioSource::playOneShot(const AudioClip& c, float volumeScale) {
    Audio::playChunk(c, volume * volumeScale, false, -1, owner() ? owner()->name : "", nullptr);
}

bool AudioSource::isPlaying() const { return Audio::channelPlaying(channel_, Handle(this)); }

void AudioSource::onDestroy() {
    if (isPlaying()) stop();
}

void AudioSource::describe(Describe<AudioSource>& d) {
    d.field("clip", &AudioSource::clip);
    d.field("volume", &AudioSource::volume, Ranges::Volume);
    d.field("loop", &AudioSource::loop);
    d.field("playOnAwake", &AudioSource::playOnAwake);
}
REGISTER_COMPONENT(AudioSource);
