// The decoration panel on a small fixture: one grid open at a time, the category panel away
// while it is, the sticker number kept one-based and the grid index zero-based, and the
// treat of the product shown when the panel starts.
#include <gtest/gtest.h>

#include <string>

#include "decoration/Main_Decorate.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/render/particle_effect.h"
#include "shell/_Selection.h"
#include "support/test_world.h"

namespace {
// The six treats, four grids and OK start inactive, so whatever a test finds shown was switched on
// by the panel or by the test itself. The category buttons are children of Main and go away with
// it, while the sticker buttons stand outside it.
const char* kPanel = R"({ "objects": [
  { "name": "BtnSoundManager", "components": [
      { "type": "AudioSource" }, { "type": "BtnSoundManager", "_BtnSoundList": ["beep"] } ] },
  { "name": "hit", "components": [{ "type": "ParticleEffect" }] },
  { "name": "Main", "children": [
      { "name": "Cat1", "position": [-3, -8] }, { "name": "Cat2", "position": [-1, -8] },
      { "name": "Cat3", "position": [1, -8] }, { "name": "Cat4", "position": [3, -8] } ] },
  { "name": "Grid1", "active": false }, { "name": "Grid2", "active": false },
  { "name": "Grid3", "active": false }, { "name": "Grid4", "active": false },
  { "name": "Sub1", "position": [-3, -6] }, { "name": "Sub2", "position": [-1, -6] },
  { "name": "Sub3", "position": [1, -6] }, { "name": "Sub4", "position": [3, -6] },
  { "name": "T1", "active": false }, { "name": "T2", "active": false }, { "name": "T3", "active": false },
  { "name": "T4", "active": false }, { "name": "T5", "active": false }, { "name": "T6", "active": false },
  { "name": "OK", "active": false },
  { "name": "Panel", "components": [{ "type": "Main_Decorate",
      "grids": ["Grid1", "Grid2", "Grid3", "Grid4"], "gridbtn": ["Main/Cat1", "Main/Cat2", "Main/Cat3", "Main/Cat4"],
      "hit": "hit", "sub_btn": ["Sub1", "Sub2", "Sub3", "Sub4"],
      "active_Object": ["T1", "T2", "T3", "T4", "T5", "T6"], "okbtn": "OK", "main_grid": "Main" }] }
]})";

// Each Panel owns its own TestWorld, so a test that makes several in turn starts from a newly
// loaded scene every time.
struct Panel {
    TestWorld w{fixtureAssets(), 540, 960};
    explicit Panel(int product = 2) {
        w.load("One");
        // The product has to be set before the fixture is built, because the panel chooses its
        // treat from it when it starts.
        _Selection::scene_value = product;
        w.fixture(kPanel);
        // Emptying the log and the sound record last means the tests count only what their own
        // calls cause.
        Log::clear();
        Audio::clearPlayed();
    }
    Main_Decorate& panel() { return *w.comp<Main_Decorate>("Panel"); }
    ParticleEffect& burst() { return *w.comp<ParticleEffect>("hit"); }
    // Gives the numbers of the shown grids in ascending order: with Grid1 and Grid3 open it
    // returns "13", with none open an empty string. One comparison thus checks both which grids
    // are open and that no other is.
    std::string openGrids() const {
        std::string s;
        for (int k = 1; k <= 4; ++k)
            if (w.shown("Grid" + std::to_string(k))) s += std::to_string(k);
        return s;
    }
    std::string shownTreats() const {
        std::string s;
        for (int k = 1; k <= 6; ++k)
            if (w.shown("T" + std::to_string(k))) s += std::to_string(k);
        return s;
    }
    int sounds() const { return Audio::playCount("beep"); }
};
}  // namespace

TEST(DecorationPanel, StartShowsOnlyTheTreatOfTheProductAndNothingOutsideTheSix) {
    // Products 1 and 6 are the ends of the valid range; 0 and 7 lie just outside it, and -1 and
    // 1000 stand for values further off.
    struct Case {
        int product;
        const char* shown;
    } cases[] = {{1, "1"}, {4, "4"}, {6, "6"}, {0, ""}, {7, ""}, {-1, ""}, {1000, ""}};
    for (const Case& c : cases) {
        SCOPED_TRACE("product " + std::to_string(c.product));
        Panel p(c.product);
        EXPECT_EQ(p.shownTreats(), c.shown);
        EXPECT_TRUE(Log::game().empty());
        EXPECT_TRUE(p.w.shown("Main"));
        EXPECT_FALSE(p.w.shown("OK"));
    }
}

TEST(DecorationPanel, AGridOpensInPlaceOfTheCategoryPanelAndOkBringsThePanelBack) {
    Panel p;
    p.panel().Grid_Fun(1);
    EXPECT_EQ(p.openGrids(), "1");
    EXPECT_FALSE(p.w.shown("Main"));
    EXPECT_TRUE(p.w.shown("OK"));
    EXPECT_EQ(p.sounds(), 1);
    EXPECT_EQ(p.burst().playCount(), 1);
    // Cat1 is hidden along with Main by now, but its position can still be read for the
    // comparison.
    EXPECT_EQ(p.burst().lastPlayPosition(), p.w.obj("Main/Cat1")->position());

    p.panel().Ok_Fun();
    EXPECT_EQ(p.openGrids(), "");
    EXPECT_TRUE(p.w.shown("Main"));
    EXPECT_FALSE(p.w.shown("OK"));
    EXPECT_EQ(p.sounds(), 2);
    EXPECT_EQ(p.burst().playCount(), 1);  // OK has no burst
    EXPECT_EQ(Main_Decorate::grid_value, 0);
}

TEST(DecorationPanel, AnotherCategoryWithoutOkHidesTheGridBeforeIt) {
    Panel p;
    p.panel().Grid_Fun(2);
    // The first call stored index 1, which tells this one to hide Grid2 before Grid3 is shown and
    // index 2 stored.
    p.panel().Grid_Fun(3);
    EXPECT_EQ(p.openGrids(), "3");
    EXPECT_EQ(Main_Decorate::grid_value, 2);
    EXPECT_EQ(p.burst().lastPlayPosition(), p.w.obj("Main/Cat3")->position());
    EXPECT_FALSE(p.w.shown("Main"));
    EXPECT_TRUE(p.w.shown("OK"));
}

TEST(DecorationPanel, TheSameCategoryTwiceLeavesItsGridOpen) {
    Panel p;
    p.panel().Grid_Fun(4);
    // The grid to hide and the grid to show are both index 3 here, so hiding the old one after
    // showing the new one would leave none open.
    p.panel().Grid_Fun(4);
    EXPECT_EQ(p.openGrids(), "4");
    EXPECT_EQ(Main_Decorate::grid_value, 3);
    EXPECT_EQ(p.sounds(), 2);
}

TEST(DecorationPanel, StickerNumbersAreOneBasedWhileTheGridIndexIsZeroBased) {
    Panel p;
    p.panel().Grid_Fun(4);
    // The same argument 4 is stored as 4 here but as 3 by Grid_Fun, so the two slots can't be read
    // alike.
    p.panel().Sub_Fun(4);
    EXPECT_EQ(Main_Decorate::sub_value, 4);
    EXPECT_EQ(Main_Decorate::grid_value, 3);
    // choosing a sticker changes nothing else: the grid stays open
    EXPECT_EQ(p.openGrids(), "4");
    EXPECT_TRUE(p.w.shown("OK"));
    EXPECT_EQ(p.burst().lastPlayPosition(), p.w.obj("Sub4")->position());
    // One sound came from opening the grid and one from choosing the sticker.
    EXPECT_EQ(p.sounds(), 2);
}

TEST(DecorationPanel, OkClosesEveryGridEvenOnesOpenedBehindThePanelsBack) {
    Panel p;
    // Opened directly, these grids leave grid_value untouched, so hiding only the grid it names
    // could not close both.
    p.w.obj("Grid1")->setActive(true);
    p.w.obj("Grid3")->setActive(true);
    p.panel().Ok_Fun();
    EXPECT_EQ(p.openGrids(), "");
}

TEST(DecorationPanel, ANumberOutsideTheListsIsIgnoredWithoutALine) {
    Panel p;
    // Index 8 is stored although there are only four grids, so the next call has to check the
    // stored index before using it.
    p.panel().Grid_Fun(9);
    EXPECT_EQ(p.openGrids(), "");
    EXPECT_EQ(Main_Decorate::grid_value, 8);
    p.panel().Grid_Fun(2);  // the stored index names no grid: nothing to hide first
    EXPECT_EQ(p.openGrids(), "2");
    p.panel().Sub_Fun(0);
    EXPECT_EQ(Main_Decorate::sub_value, 0);
    EXPECT_TRUE(Log::game().empty());
}

TEST(DecorationPanel, BothSlotsStartAtZeroInANewRun) {
    {
        // The inner scope ends the first run, with 2 left in both static slots, before the second
        // begins.
        Panel p;
        p.panel().Grid_Fun(3);
        p.panel().Sub_Fun(2);
    }
    Panel fresh;
    EXPECT_EQ(Main_Decorate::grid_value, 0);
    EXPECT_EQ(Main_Decorate::sub_value, 0);
}
