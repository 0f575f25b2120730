// The components that live for the whole run, the choice slots and the preferences across a
// new run.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <functional>

#include "platform/audio/audio.h"
#include "platform/os/prefs.h"
#include "platform/scene/registry.h"
#include "shell/BgSoundScript.h"
#include "shell/BtnSoundManager.h"
#include "shell/GameManager.h"
#include "shell/Persistent.h"
#include "shell/_Selection.h"
#include "shell/shell_support.h"
#include "stations/MOuse_Down.h"
#include "support/test_world.h"

namespace {
// Registers the way the ad manager does: when its object is created, even while switched off.
class Registers_On_Creation : public Behaviour {
public:
    // Being static, the slot is shared by all copies: the first to awake takes it, and later ones
    // find it taken and remove themselves.
    static Ref<Registers_On_Creation> Instance;
    // Counts start() over all copies. It is not listed in describe(), so a test that reads it sets
    // it to zero first.
    static int starts;
    void awake() override { keepSingleInstance(this, Instance); }
    void start() override { ++starts; }
    static void describe(Describe<Registers_On_Creation>& d) { d.slot("Instance", &Registers_On_Creation::Instance); }
};
Ref<Registers_On_Creation> Registers_On_Creation::Instance;
int Registers_On_Creation::starts = 0;
REGISTER_COMPONENT(Registers_On_Creation);

// With the component disabled, awake() still fills Instance but start() does not run, which lets a
// test tell registering from starting.
const char* kRegistrant = R"({ "objects": [ { "name": "Registrant", "components": [
    { "type": "Registers_On_Creation", "enabled": false } ] } ] })";

// Expects the menu to be loaded. Each 1.1 s wait outlasts the one second between a tap and its
// scene load. A failed ASSERT leaves only this helper, and the calling test goes on.
void homeAndBack(TestWorld& w) {
    w.tap("Canvas/Play");
    w.advance(1.1);
    ASSERT_EQ(w.scene(), "Selction");
    w.tap("Canvas/Home");
    w.advance(1.1);
    ASSERT_EQ(w.scene(), "Main_Page");
    w.step();  // the copies that came with the menu are gone at the end of its first frame
}
}  // namespace

TEST(Persistent, LoadingTheMenuAgainKeepsTheFirstPlayersAndTheMusicRunning) {
    StandInAssets assets{{}};
    TestWorld w{assets.dir()};
    agreedOnAnEarlierStart();
    w.load("Main_Page");
    w.step();
    // The addresses are kept so that later checks can tell the first objects from copies that
    // merely look the same.
    BtnSoundManager* player = BtnSoundManager::Instance.get();
    BgSoundScript* music = BgSoundScript::l.get();
    ASSERT_NE(player, nullptr);
    ASSERT_NE(music, nullptr);
    ASSERT_EQ(Audio::playCount("music_loop"), 1);

    // Two round trips load the menu twice more, so copies that stayed would give three live
    // objects instead of one.
    for (int visit = 0; visit < 2; ++visit) homeAndBack(w);
    EXPECT_EQ(BtnSoundManager::Instance.get(), player);
    EXPECT_EQ(BgSoundScript::l.get(), music);
    EXPECT_EQ(w.world().find("BtnSoundManager")->get<BtnSoundManager>(), player);
    EXPECT_EQ(liveObjectsNamed(w.world(), "BtnSoundManager"), 1);
    EXPECT_EQ(liveObjectsNamed(w.world(), "BgSound"), 1);
    EXPECT_EQ(Audio::playCount("music_loop"), 1);  // never restarted, and the copies made no sound

    // Drops the sounds of the taps in homeAndBack, so the count below is this tap alone; a second
    // live player would show as 2.
    Audio::clearPlayed();
    w.tap("Canvas/Play");
    EXPECT_EQ(buttonSoundsPlayed(), 1);
}

TEST(Persistent, ACopyCreatedLaterRemovesItselfAtTheEndOfTheFrameEvenWhenSwitchedOff) {
    TestWorld w{fixtureAssets()};
    w.load("One");
    Registers_On_Creation::starts = 0;
    w.fixture(kRegistrant);
    Registers_On_Creation* first = Registers_On_Creation::Instance.get();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->gameObject()->kept());
    EXPECT_EQ(Registers_On_Creation::starts, 0);  // registered without ever starting

    w.fixture(kRegistrant);
    EXPECT_EQ(Registers_On_Creation::Instance.get(), first);
    EXPECT_EQ(liveObjectsNamed(w.world(), "Registrant"), 1);

    w.load("Two");  // the kept one stays across the load
    EXPECT_EQ(Registers_On_Creation::Instance.get(), first);
    EXPECT_EQ(liveObjectsNamed(w.world(), "Registrant"), 1);
}

TEST(Persistent, ASlotReadsEmptyOnceItsObjectIsGone) {
    TestWorld w{fixtureAssets()};
    w.load("One");
    w.fixture(kRegistrant);
    ASSERT_TRUE(Registers_On_Creation::Instance);
    // Nothing clears the slot by hand: once the object is destroyed and the frame has run, the
    // reference itself reads empty.
    w.world().destroy(Registers_On_Creation::Instance->gameObject());
    w.step();
    EXPECT_FALSE(Registers_On_Creation::Instance);
    // so the next one to come registers instead of removing itself
    w.fixture(kRegistrant);
    EXPECT_TRUE(Registers_On_Creation::Instance);
    EXPECT_EQ(liveObjectsNamed(w.world(), "Registrant"), 1);
}

TEST(GameManagerRecord, IsMadeOnFirstUseAndTheSameRecordAfterwards) {
    TestWorld w;
    GameManager& a = GameManager::Instance();
    EXPECT_EQ(GameManager::instance, &a);
    EXPECT_EQ(a.is_old_position, Vec3());
    EXPECT_FALSE(a.BannerLoaded);
    a.is_old_position = {1, 2, 3};
    // Comparing addresses shows it is the same record, not an equal copy; the value written
    // through the reference is then read back through Instance().
    EXPECT_EQ(&GameManager::Instance(), &a);
    EXPECT_EQ(GameManager::Instance().is_old_position, Vec3(1, 2, 3));
}

// A new run: every choice slot, reference and the record start from zero again, while the
// preferences keep what the last run saved.
TEST(NewRun, StartsEverySlotAtZeroAndKeepsThePreferences) {
    // One row per value: set writes something other than zero and isZero reads it back, so a new
    // value needs only a new row to be checked in both runs.
    struct Slot {
        const char* name;
        std::function<void()> set;
        std::function<bool()> isZero;
    };
    std::vector<Slot> slots{
        {"_Selection.scene_value", [] { _Selection::scene_value = 3; }, [] { return _Selection::scene_value == 0; }},
        {"MOuse_Down.scope_value1", [] { MOuse_Down::scope_value1 = 2; }, [] { return MOuse_Down::scope_value1 == 0; }},
        {"MOuse_Down.isScope", [] { MOuse_Down::isScope = true; }, [] { return !MOuse_Down::isScope; }},
        {"GameManager.is_old_position", [] { GameManager::Instance().is_old_position = {4, 5, 0}; },
         [] { return GameManager::Instance().is_old_position == Vec3(); }},
        {"GameManager.BannerLoaded", [] { GameManager::Instance().BannerLoaded = true; }, [] { return !GameManager::Instance().BannerLoaded; }},
    };
    // The process id keeps test processes running side by side out of each other's folder. It is
    // emptied first, as an earlier run that stopped midway may have left preferences there.
    std::string data = ::testing::TempDir() + "plimbo-new-run-" + std::to_string(::getpid());
    std::filesystem::remove_all(data);
    std::filesystem::create_directories(data);
    {
        StandInAssets assets{{}};
        TestWorld first{assets.dir(), 1080, 1920, data};
        agreedOnAnEarlierStart();
        first.load("Main_Page");
        first.tap("Canvas/Play");
        first.advance(1.1);
        first.tap("Canvas/Product3");
        // Set after the last scene load, because entering Selction puts scene_value and isScope
        // back to zero.
        for (auto& s : slots) s.set();
        // Without this check, a setter that did nothing would let the second run pass without
        // proving anything.
        for (auto& s : slots) ASSERT_FALSE(s.isZero()) << s.name << " was not set in the first run";
        Prefs::setInt("agreedprivacy", 1);
        Prefs::setInt("Sticker3Grid2", 1);
    }
    {
        // Shares only the data folder with the first run. No scene is loaded, so the zeros cannot
        // come from the reset on entering Selction.
        TestWorld second{shippedAssets(), 1080, 1920, data};
        for (auto& s : slots) EXPECT_TRUE(s.isZero()) << s.name;
        EXPECT_EQ(Prefs::getInt("agreedprivacy"), 1);
        EXPECT_EQ(Prefs::getInt("Sticker3Grid2"), 1);
        // This key was never written, so 0 shows that the 1 read above was really saved and is not
        // what every key returns.
        EXPECT_EQ(Prefs::getInt("Sticker3Grid1"), 0);
    }
    std::filesystem::remove_all(data);
}
