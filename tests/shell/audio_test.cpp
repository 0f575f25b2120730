// Button sounds, the music player and the sound switch.
#include <gtest/gtest.h>

#include <map>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/os/prefs.h"
#include "shell/BtnSoundManager.h"
#include "shell/Feedback.h"
#include "shell/_Selection.h"
#include "shell/shell_support.h"
#include "support/test_world.h"

namespace {
std::string playerWith(const std::string& clips) {
    return R"({ "objects": [ { "name": "BtnSoundManager", "components": [
        { "type": "AudioSource" }, { "type": "BtnSoundManager", "_BtnSoundList": )" + clips + " } ] } ] }";
}
std::vector<std::string> buttonClips() {
    std::vector<std::string> out;
    for (auto& r : Audio::played())
        if (r.source == "BtnSoundManager") out.push_back(r.clip);
    return out;
}
}  // namespace

TEST(ButtonSound, WithOneClipEveryPressPlaysThatClip) {
    TestWorld w;
    w.load("Selction");
    w.fixture(playerWith(R"(["btn_bell"])"));
    Audio::clearPlayed();
    for (int i = 0; i < 20; ++i) buttonSound();
    EXPECT_EQ(buttonClips(), std::vector<std::string>(20, "btn_bell"));
}

TEST(ButtonSound, PicksAmongAllClipsEvenlyWithRepeatsAllowed) {
    TestWorld w;
    agreedOnAnEarlierStart();
    w.load("Main_Page");
    Audio::clearPlayed();
    const int n = 3000;
    for (int i = 0; i < n; ++i) buttonSound();
    auto clips = buttonClips();
    ASSERT_EQ(int(clips.size()), n);
    std::map<std::string, int> count;
    int repeats = 0;
    for (std::size_t i = 0; i < clips.size(); ++i) {
        ++count[clips[i]];
        if (i > 0 && clips[i] == clips[i - 1]) ++repeats;
    }
    ASSERT_EQ(count.size(), 3u);  // btn_pop, btn_blip and btn_bell
    for (auto& [clip, k] : count) EXPECT_NEAR(k, n / 3, n / 3 / 8) << clip;
    EXPECT_NEAR(repeats, n / 3, n / 3 / 8);  // the same clip twice in a row as often as chance says
}

TEST(ButtonSound, QuickPressesOverlapAsOneShotsOnThePlayersSource) {
    TestWorld w;
    agreedOnAnEarlierStart();
    w.load("Main_Page");
    Audio::clearPlayed();
    w.tap("Canvas/Rate");
    w.tap("Canvas/rateus/Panel/Close");
    w.tap("Canvas/Rate");
    std::vector<PlayRecord> shots;
    for (auto& r : Audio::played())
        if (r.source == "BtnSoundManager") shots.push_back(r);
    ASSERT_EQ(shots.size(), 2u);
    for (auto& r : shots) EXPECT_TRUE(r.oneShot) << "a one-shot is never cut off by the next";
    EXPECT_LT(shots[1].time - shots[0].time, 0.1);
}

TEST(ButtonSound, WithoutThePlayerTheSoundIsSkippedAndTheHandlerCarriesOn) {
    StandInAssets assets{{"Slush_Play"}};
    TestWorld w{assets.dir()};
    Prefs::setInt("SlushProduct6", 1);  // the slush card, unlocked by a video at an earlier start
    w.load("Selction");  // straight in: no menu before, so no button-sound player
    ASSERT_EQ(w.find("BtnSoundManager"), nullptr);
    Audio::clearPlayed();
    w.tap("Canvas/Product6");
    EXPECT_TRUE(Audio::played().empty());
    EXPECT_TRUE(w.shown("Canvas/Product6/Tick"));
    EXPECT_EQ(_Selection::scene_value, 6);
    w.advance(1.1);
    EXPECT_EQ(w.scene(), "Slush_Play");
}

TEST(Music, StartsOnceWithTheMenuAndLoops) {
    TestWorld w;
    agreedOnAnEarlierStart();
    w.load("Main_Page");
    w.step();
    int music = 0;
    for (auto& r : Audio::played())
        if (r.clip == "music_loop") {
            ++music;
            EXPECT_EQ(r.source, "BgSound");
            EXPECT_FALSE(r.oneShot);
        }
    EXPECT_EQ(music, 1);
    EXPECT_TRUE(w.obj("BgSound")->kept());
    EXPECT_TRUE(w.obj("BtnSoundManager")->kept());
}

// Muting holds in every scene until off_Fun; each scene's switch shows the control that
// matches the volume, so the first tap there brings the sound back.
TEST(SoundSwitch, MuteHoldsAcrossScenesUntilOffAndTheSwitchPlaysNoButtonSound) {
    StandInAssets assets{{}};
    TestWorld w{assets.dir()};
    agreedOnAnEarlierStart();
    w.load("Main_Page");
    ASSERT_TRUE(w.shown("Canvas/Sound/On"));
    ASSERT_FALSE(w.shown("Canvas/Sound/Off"));
    Audio::clearPlayed();
    w.tap("Canvas/Sound/On");
    EXPECT_EQ(Audio::listenerVolume(), 0.0f);
    EXPECT_FALSE(w.shown("Canvas/Sound/On"));
    EXPECT_TRUE(w.shown("Canvas/Sound/Off"));
    EXPECT_EQ(buttonSoundsPlayed(), 0);

    w.tap("Canvas/Play");
    w.advance(1.1);
    ASSERT_EQ(w.scene(), "Selction");
    EXPECT_EQ(Audio::listenerVolume(), 0.0f);
    EXPECT_FALSE(w.shown("Canvas/Sound/On"));  // the switch tells the truth: muted
    EXPECT_TRUE(w.shown("Canvas/Sound/Off"));
    w.tap("Canvas/Home");
    w.advance(1.1);
    ASSERT_EQ(w.scene(), "Main_Page");
    EXPECT_EQ(Audio::listenerVolume(), 0.0f);
    EXPECT_TRUE(w.shown("Canvas/Sound/Off"));

    int before = buttonSoundsPlayed();
    w.tap("Canvas/Sound/Off");  // the first tap brings the sound back
    EXPECT_EQ(Audio::listenerVolume(), 1.0f);
    EXPECT_TRUE(w.shown("Canvas/Sound/On"));
    EXPECT_FALSE(w.shown("Canvas/Sound/Off"));
    EXPECT_EQ(buttonSoundsPlayed(), before);
}

// Every scene with a sound switch, entered after muting on the menu, shows "sound off", and a
// tap there toggles what the child sees.
class SwitchInEachScene : public ::testing::TestWithParam<const char*> {};

TEST_P(SwitchInEachScene, ShowsTheControlOfTheVolumeAfterMutingOnTheMenu) {
    TestWorld w;
    agreedOnAnEarlierStart();
    w.load("Main_Page");
    w.tap("Canvas/Sound/On");
    ASSERT_EQ(Audio::listenerVolume(), 0.0f);
    w.load(GetParam());
    EXPECT_FALSE(w.shown("Canvas/Sound/On"));
    EXPECT_TRUE(w.shown("Canvas/Sound/Off"));
    w.tap("Canvas/Sound/Off");
    EXPECT_EQ(Audio::listenerVolume(), 1.0f);
    EXPECT_TRUE(w.shown("Canvas/Sound/On"));
    EXPECT_FALSE(w.shown("Canvas/Sound/Off"));
    w.tap("Canvas/Sound/On");
    EXPECT_EQ(Audio::listenerVolume(), 0.0f);
    EXPECT_TRUE(w.shown("Canvas/Sound/Off"));
    // Sound on again, the next scene's switch shows "sound on".
    w.tap("Canvas/Sound/Off");
    w.load("Main_Page");
    EXPECT_TRUE(w.shown("Canvas/Sound/On"));
    EXPECT_FALSE(w.shown("Canvas/Sound/Off"));
}

INSTANTIATE_TEST_SUITE_P(Scenes, SwitchInEachScene,
                         ::testing::Values("Selction", "Cone_Selection", "ConeMachine_Play", "ConeCupe_Play", "CupMachine_Play",
                                           "CupCube_Play", "OtherCone_play", "Slush_Play"));
