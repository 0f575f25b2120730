#include "audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>

#include "clock.h"
#include "log.h"

namespace {
bool g_open = false;
bool g_reported = false;
float g_listener = 1.0f;
bool g_paused = false;
std::deque<PlayRecord> g_played;  // a ring: the newest kPlayRecordSize entries
constexpr int kChannels = 32;
const void* g_owner[kChannels] = {};  // whose own sound each channel was last given
// Clips whose samples the mixer holds; closing the sound system frees them all, so clips that
// outlive it (the asset cache is destroyed later) hold nothing of the mixer's.
std::vector<AudioClipAsset*> g_loaded;

void freeChunk(AudioClipAsset& clip) {
    Mix_FreeChunk(static_cast<Mix_Chunk*>(clip.chunk));
    clip.chunk = nullptr;
}
}  // namespace

bool Audio::open() {
    if (g_open) return true;
    // One channel: every sound is mono, and each is held in memory as the mixer plays it (the
    // music as a second copy in stereo would take twice its room).
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0 || Mix_OpenAudio(22050, AUDIO_S16SYS, 1, 1024) != 0) {
        if (!g_reported) Log::engine(std::string("no sound device (") + SDL_GetError() + "); the game runs silent");
        g_reported = true;
        return false;
    }
    Mix_AllocateChannels(kChannels);
    Mix_MasterVolume(int(g_listener * MIX_MAX_VOLUME));
    g_open = true;
    return true;
}

void Audio::close() {
    if (!g_open) return;
    Mix_HaltChannel(-1);
    for (auto* clip : g_loaded) freeChunk(*clip);
    g_loaded.clear();
    Mix_CloseAudio();
    g_open = false;
}

bool Audio::available() { return g_open; }

void Audio::setListenerVolume(float v) {
    g_listener = std::clamp(v, 0.0f, 1.0f);
    if (g_open) Mix_MasterVolume(int(g_listener * MIX_MAX_VOLUME));
}

float Audio::listenerVolume() { return g_listener; }

void Audio::pauseAll(bool paused) {
    g_paused = paused;
    if (!g_open) return;
    if (paused) Mix_Pause(-1);
    else Mix_Resume(-1);
}
bool Audio::pausedAll() { return g_paused; }
const std::deque<PlayRecord>& Audio::played() { return g_played; }

int Audio::playCount(const std::string& clip) {
    return int(std::count_if(g_played.begin(), g_played.end(), [&](auto& r) { return r.clip == clip; }));
}

void Audio::clearPlayed() { g_played.clear(); }

int Audio::playChunk(const AudioClip& clip, float volume, bool loop, int channel, const std::string& source, const void* owner) {
    if (!clip) return -1;
    bool oneShot = owner == nullptr;
    g_played.push_back({clip->name, source, oneShot, Time::now()});
    if (g_played.size() > kPlayRecordSize) g_played.pop_front();
    if (!g_open) return -1;
    if (!clip->chunk) {
        clip->chunk = Mix_LoadWAV(clip->path.c_str());
        if (!clip->chunk) {
            Log::error("engine: cannot read sound " + clip->path + ": " + Mix_GetError());
            return -1;
        }
        g_loaded.push_back(clip.get());
    }
    auto* chunk = static_cast<Mix_Chunk*>(clip->chunk);
    if (channel >= 0 && !oneShot) Mix_HaltChannel(channel);
    int ch = Mix_PlayChannel(oneShot ? -1 : channel, chunk, loop ? -1 : 0);
    if (ch >= 0) {
        Mix_Volume(ch, int(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
        if (ch < kChannels) g_owner[ch] = owner;
    }
    return ch;
}

void Audio::stopChannel(int channel) {
    if (g_open && channel >= 0) Mix_HaltChannel(channel);
}

bool Audio::channelPlaying(int channel, const void* owner) {
    if (!g_open || channel < 0 || channel >= kChannels || !owner) return false;
    return Mix_Playing(channel) && g_owner[channel] == owner;
}

AudioClipAsset::~AudioClipAsset() {
    if (!chunk) return;
    std::erase(g_loaded, this);
    freeChunk(*this);
}
