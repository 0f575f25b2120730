// Audio sources and mixer channels (SDL's dummy audio driver under CTest).
#include <SDL.h>
#include <SDL_mixer.h>
#include <gtest/gtest.h>

#include "platform/audio.h"
#include "platform/audio_source.h"
#include "support/test_world.h"

TEST(AudioChannels, ASourceRestartingAfterItsSoundEndedLeavesTheChannelsNewSoundAlone) {
    TestWorld w{fixtureAssets(), 540, 960};
    if (!Audio::open()) GTEST_SKIP() << "no audio driver at all";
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
