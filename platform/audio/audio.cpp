#include "platform/audio/audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <filesystem>

#include "platform/core/log.h"
#include "platform/scene/clock.h"

namespace {
bool g_open = false;
bool g_reported = false;
float g_listener = 1.0f;
bool g_paused = false;
std::deque<PlayRecord> g_played;  // a ring: the newest kPlayRecordSize entries
constexpr int kChannels = 32;
Handle g_owner[kChannels];  // whose own sound each channel was last given
// Clips whose samples the mixer holds; closing the sound system frees them all, so clips that
// outlive it (the asset cache is destroyed later) hold nothing of the mixer's.
std::vector<AudioClipAsset*> g_loaded;

// A long clip that loops (the music) is streamed from its file rather than held whole: it
// plays on a channel of its own, kMusic, one at a time. So is every looping clip in a
// compressed file (the page's Ogg sounds): held whole, it would be decoded in full where it
// first plays, at the start of the first scene, before its first frame is drawn; streamed,
// it is decoded as the sound output asks for it, which in a browser is from the first touch.
constexpr int kMusic = 1000;
constexpr std::uintmax_t kStreamedBytes = 256 * 1024;
bool compressed(const std::string& path) { return path.ends_with(".ogg"); }
Mix_Music* g_music = nullptr;
std::string g_musicPath;
Handle g_musicOwner;
float g_musicVolume = 1.0f;

bool streamed(const AudioClipAsset& clip, bool loop) {
    if (!loop) return false;
    if (compressed(clip.path)) return true;
    std::error_code ec;
    auto size = std::filesystem::file_size(clip.path, ec);
    return !ec && size > kStreamedBytes;
}

void musicVolume() { Mix_VolumeMusic(int(std::clamp(g_musicVolume * g_listener, 0.0f, 1.0f) * MIX_MAX_VOLUME)); }

void stopMusic() {
    Mix_HaltMusic();
    g_musicOwner = Handle();
}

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
    stopMusic();
    if (g_music) Mix_FreeMusic(g_music);
    g_music = nullptr;
    g_musicPath.clear();
    for (auto* clip : g_loaded) freeChunk(*clip);
    g_loaded.clear();
    Mix_CloseAudio();
    g_open = false;
}

bool Audio::available() { return g_open; }

void Audio::setListenerVolume(float v) {
    g_listener = std::clamp(v, 0.0f, 1.0f);
    if (g_open) {
        Mix_MasterVolume(int(g_listener * MIX_MAX_VOLUME));
        musicVolume();  // the master volume leaves the music as it is
    }
}

float Audio::listenerVolume() { return g_listener; }

void Audio::pauseAll(bool paused) {
    g_paused = paused;
    if (!g_open) return;
    if (paused) {
        Mix_Pause(-1);
        Mix_PauseMusic();
    } else {
        Mix_Resume(-1);
        Mix_ResumeMusic();
    }
}
bool Audio::pausedAll() { return g_paused; }
const std::deque<PlayRecord>& Audio::played() { return g_played; }

int Audio::playCount(const std::string& clip) {
    return int(std::count_if(g_played.begin(), g_played.end(), [&](auto& r) { return r.clip == clip; }));
}

void Audio::clearPlayed() { g_played.clear(); }

int Audio::playChunk(const AudioClip& clip, float volume, bool loop, int channel, const std::string& source, Handle owner) {
    if (!clip) return -1;
    bool oneShot = !owner;
    g_played.push_back({clip->name, source, oneShot, Time::now()});
    if (g_played.size() > kPlayRecordSize) g_played.pop_front();
    if (!g_open) return -1;
    if (channel == kMusic) {  // the source's own music before
        if (!oneShot) stopMusic();
        channel = -1;
    }
    if (streamed(*clip, loop)) {
        if (channel >= 0 && !oneShot) Mix_HaltChannel(channel);
        if (!g_music || g_musicPath != clip->path) {
            stopMusic();
            if (g_music) Mix_FreeMusic(g_music);
            g_music = Mix_LoadMUS(clip->path.c_str());
            g_musicPath = g_music ? clip->path : std::string();
            if (!g_music) {
                Log::error("engine: cannot read sound " + clip->path + ": " + Mix_GetError());
                return -1;
            }
        }
        g_musicVolume = std::clamp(volume, 0.0f, 1.0f);
        musicVolume();
        if (Mix_PlayMusic(g_music, -1) != 0) {
            Log::error("engine: cannot play sound " + clip->path + ": " + Mix_GetError());
            return -1;
        }
        if (g_paused) Mix_PauseMusic();
        g_musicOwner = owner;
        return kMusic;
    }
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
    if (!g_open || channel < 0) return;
    if (channel == kMusic)
        stopMusic();
    else
        Mix_HaltChannel(channel);
}

bool Audio::channelPlaying(int channel, Handle owner) {
    if (channel == kMusic) return g_open && owner && Mix_PlayingMusic() && g_musicOwner == owner;
    if (!g_open || channel < 0 || channel >= kChannels || !owner) return false;
    return Mix_Playing(channel) && g_owner[channel] == owner;
}

AudioClipAsset::~AudioClipAsset() {
    if (!chunk) return;
    std::erase(g_loaded, this);
    freeChunk(*this);
}
