// Audio sources and mixer channels (SDL's dummy audio driver under CTest).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/audio/audio.h"
#include "platform/audio/audio_source.h"
#include "platform/scene/handle.h"
#include "support/reused_address.h"
#include "support/test_world.h"

namespace {
// The sound device: SDL's dummy driver under CTest, which opens wherever SDL runs. When it
// does not, the test fails with SDL's reason.
::testing::AssertionResult soundOpens() {
    if (Audio::open()) return ::testing::AssertionSuccess();
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    return ::testing::AssertionFailure() << "the sound device (SDL_AUDIODRIVER=" << (driver ? driver : "not set")
                                         << ") does not open: " << SDL_GetError();
}
}  // namespace

TEST(AudioChannels, ASourceRestartingAfterItsSoundEndedLeavesTheChannelsNewSoundAlone) {
    TestWorld w{fixtureAssets(), 540, 960};
    ASSERT_TRUE(soundOpens());
    w.load("One");
    w.fixture(R"({ "objects": [
      { "name": "Music", "components": [{ "type": "AudioSource", "clip": "hum" }] },
      { "name": "Buttons", "components": [{ "type": "AudioSource" }] } ] })");
    auto* music = w.comp<AudioSource>("Music");
    auto* buttons = w.comp<AudioSource>("Buttons");
    music->play();
    ASSERT_TRUE(music->isPlaying());
    Mix_HaltChannel(-1);  // as if the sound had ended
    EXPECT_FALSE(music->isPlaying());
    // The same clip on purpose (a channel is not told apart by what it plays), and long enough
    // that a slow machine cannot end it early.
    buttons->playOneShot(Assets::clip("hum"));
    // The mixer hands out the first free channel: the one the music had.
    ASSERT_EQ(Mix_Playing(-1), 1);
    music->play();
    EXPECT_EQ(Mix_Playing(-1), 2);  // both sound; the button sound was not cut off
    music->stop();
    EXPECT_EQ(Mix_Playing(-1), 1);
    Mix_HaltChannel(-1);
    Audio::close();
}

// The music (a long clip that loops) is streamed from its file, not held whole: it plays on a
// channel of its own that its source owns, follows the listener's volume (which the mixer's
// master volume leaves alone), stops, and the source's next sound plays as any other.
TEST(AudioChannels, TheMusicIsStreamedOnAChannelOfItsOwn) {
    TestWorld w{shippedAssets(), 540, 960};
    ASSERT_TRUE(soundOpens());
    AudioClip music = Assets::clip("music_loop"), pop = Assets::clip("btn_pop");
    Handle owner(w.world().createObject("BgSound")->add<AudioSource>());
    Handle other(w.world().createObject("Other")->add<AudioSource>());
    int ch = Audio::playChunk(music, 0.5f, true, -1, "BgSound", owner);
    ASSERT_GE(ch, 0);
    EXPECT_TRUE(Audio::channelPlaying(ch, owner));
    EXPECT_FALSE(Audio::channelPlaying(ch, other));  // only its own source's
    EXPECT_EQ(music->chunk, nullptr);             // nothing of it held in memory
    EXPECT_EQ(Mix_Playing(-1), 0);                // no mixer channel taken
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    Audio::setListenerVolume(0);
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    Audio::setListenerVolume(1);
    EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME / 2);
    Audio::pauseAll(true);
    EXPECT_TRUE(Mix_PausedMusic());
    Audio::pauseAll(false);
    EXPECT_FALSE(Mix_PausedMusic());
    // The source's next sound, given the music's channel to reuse, stops the music and plays.
    int next = Audio::playChunk(pop, 1.0f, false, ch, "BgSound", owner);
    EXPECT_GE(next, 0);
    EXPECT_NE(next, ch);
    EXPECT_FALSE(Audio::channelPlaying(ch, owner));
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    ch = Audio::playChunk(music, 1.0f, true, -1, "BgSound", owner);
    Audio::stopChannel(ch);
    EXPECT_FALSE(Audio::channelPlaying(ch, owner));
    // A short clip that loops is held as before.
    int loop = Audio::playChunk(pop, 1.0f, true, -1, "Loop", owner);
    EXPECT_TRUE(Audio::channelPlaying(loop, owner));
    EXPECT_NE(pop->chunk, nullptr);
    Mix_HaltChannel(-1);
    Audio::close();
}

// A looping clip in a compressed file (as the page has its sounds) is streamed however short
// it is: nothing of it is decoded where it starts (the first scene's music, before its first
// frame), it is decoded as the sound output asks. Played once, it is held as any other.
TEST(AudioChannels, ALoopingCompressedClipIsStreamedHoweverShort) {
    TestWorld w{fixtureAssets(), 540, 960};
    ASSERT_TRUE(soundOpens());
    AudioClip tune = Assets::clip("pop_loop");
    ASSERT_TRUE(tune) << "no pop_loop.ogg in the fixture assets";
    ASSERT_TRUE(tune->path.ends_with(".ogg")) << tune->path;
    Handle owner(w.world().createObject("BgSound")->add<AudioSource>());
    int ch = Audio::playChunk(tune, 1.0f, true, -1, "BgSound", owner);
    ASSERT_GE(ch, 0) << Mix_GetError();
    EXPECT_TRUE(Audio::channelPlaying(ch, owner));
    EXPECT_EQ(tune->chunk, nullptr);  // nothing decoded ahead
    EXPECT_EQ(Mix_PlayingMusic(), 1);
    EXPECT_EQ(Mix_Playing(-1), 0);
    Audio::stopChannel(ch);
    int once = Audio::playChunk(tune, 1.0f, false, -1, "Button", Handle());
    EXPECT_GE(once, 0) << Mix_GetError();
    EXPECT_NE(tune->chunk, nullptr);
    EXPECT_EQ(Mix_PlayingMusic(), 0);
    Mix_HaltChannel(-1);
    Audio::close();
}

// A source on a hidden object may play, and as it never woke it has no onDestroy: destroyed,
// its sound plays on. A copy of a source that once played on that channel, made where the
// destroyed source was (the allocator hands its memory out again), does not take that sound
// for its own: it is not playing, and stopping it leaves the sound alone. On a mixer channel
// and on the music's own.
TEST(AudioChannels, ACopyMadeWhereADestroyedSourceWasDoesNotTakeItsSoundForItsOwn) {
    struct Case {
        const char* clip;
        bool streamed;
    };
    for (const Case& c : {Case{"btn_pop", false}, Case{"music_loop", true}}) {
        SCOPED_TRACE(c.clip);
        TestWorld w{shippedAssets(), 540, 960};
        ASSERT_TRUE(soundOpens());
        World& world = w.world();
        auto leftOver = [&] { return c.streamed ? Mix_PlayingMusic() : Mix_Playing(-1); };
        auto source = [&](GameObject* o) {
            auto* s = o->add<AudioSource>();
            s->clip = Assets::clip(c.clip);
            s->loop = true;
            return s;
        };
        // The original played on the channel; then its sound ended.
        GameObject* tune = world.createObject("Tune");
        AudioSource* original = source(tune);
        original->play();
        ASSERT_TRUE(original->isPlaying());
        Mix_HaltChannel(-1);
        Mix_HaltMusic();
        int reused = 0;
        for (int i = 0; i < kReuseTries && reused < 3; ++i) {
            GameObject* hidden = world.createObject("Hidden");
            hidden->setActive(false);
            AudioSource* gone = source(hidden);
            gone->play();  // the first free channel: the one the original had
            ASSERT_TRUE(gone->isPlaying());
            const void* goneAt = gone;
            world.destroy(hidden);
            w.step();
            ASSERT_EQ(leftOver(), 1) << "the destroyed source's sound stopped";
            handBackFreedMemory();
            AudioSource* copy = world.instantiate(tune)->get<AudioSource>();
            bool same = static_cast<const void*>(copy) == goneAt;
            reused += same;
            EXPECT_FALSE(copy->isPlaying()) << "try " << i << (same ? ": the copy was made where the destroyed source was" : "");
            copy->stop();
            EXPECT_EQ(leftOver(), 1) << "try " << i << ": stopping the copy stopped the destroyed source's sound";
            world.destroy(copy->owner());
            w.step();
            Mix_HaltChannel(-1);
            Mix_HaltMusic();
        }
        ASSERT_GT(reused, 0) << neverReused("copy of the source", "hidden source");
        Audio::close();
    }
}
