// The product selection on the shipped "Selction": each product button marks and stores its
// product and loads the next scene after 1 s; Home goes back to the menu.
#include <gtest/gtest.h>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/os/prefs.h"
#include "platform/render/particle_effect.h"
#include "shell/_Selection.h"
#include "shell/shell_support.h"
#include "stations/MOuse_Down.h"
#include "support/test_world.h"

namespace {
const std::vector<std::string> kNextScenes{"Cone_Selection", "Slush_Play"};

// Starts on the menu, so that the persistent players exist, and goes through Play.
struct Selection : ::testing::Test {
    StandInAssets assets{kNextScenes};
    TestWorld w{assets.dir()};
    void SetUp() override {
        agreedOnAnEarlierStart();
        Prefs::setInt("SlushProduct6", 1);  // the slush card, unlocked by a video at an earlier start
        w.load("Main_Page");
        w.tap("Canvas/Play");
        w.advance(1.1);
        ASSERT_EQ(w.scene(), "Selction");
        Audio::clearPlayed();
        Log::clear();
    }
    std::string product(int a) { return "Canvas/Product" + std::to_string(a); }
};
}  // namespace

struct ProductCase {
    int a;
    std::string scene;
    friend void PrintTo(const ProductCase& c, std::ostream* os) { *os << "product " << c.a << " -> " << c.scene; }
};
class SelectionProduct : public Selection, public ::testing::WithParamInterface<ProductCase> {};

TEST_P(SelectionProduct, ShowsItsTickBurstsAtItsButtonStoresItAndLoadsItsSceneAfterOneSecond) {
    const auto& c = GetParam();
    auto* hit = w.comp<ParticleEffect>("hit");
    w.tap(product(c.a));
    EXPECT_EQ(buttonSoundsPlayed(), 1);
    for (int i = 1; i <= 6; ++i) EXPECT_EQ(w.shown(product(i) + "/Tick"), i == c.a) << "tick " << i;
    EXPECT_EQ(hit->playCount(), 1);
    Vec3 at = hit->lastPlayPosition(), btn = w.obj(product(c.a))->position();
    EXPECT_NEAR(at.x, btn.x, 1e-3);
    EXPECT_NEAR(at.y, btn.y, 1e-3);
    // Child bursts go off with it, at the same place.
    for (auto* p : w.obj("hit")->getInChildren<ParticleEffect>()) EXPECT_EQ(p->playCount(), 1);
    EXPECT_EQ(_Selection::scene_value, c.a);
    w.advance(0.95);
    EXPECT_EQ(w.scene(), "Selction");
    w.advance(0.1);
    EXPECT_EQ(w.scene(), c.scene);
    EXPECT_EQ(_Selection::scene_value, c.a);  // kept for the scenes that follow
}

INSTANTIATE_TEST_SUITE_P(EveryProduct, SelectionProduct,
                         ::testing::Values(ProductCase{1, "Cone_Selection"}, ProductCase{2, "Cone_Selection"},
                                           ProductCase{3, "Cone_Selection"}, ProductCase{4, "Cone_Selection"},
                                           ProductCase{5, "Cone_Selection"}, ProductCase{6, "Slush_Play"}),
                         [](const auto& info) { return "Product" + std::to_string(info.param.a); });

TEST_F(Selection, TwoPressesWithinASecondLoadTheSecondProductsSceneOneSecondAfterTheFirst) {
    w.tap(product(2));
    w.advance(0.5);
    w.tap(product(6));
    EXPECT_TRUE(w.shown(product(2) + "/Tick"));
    EXPECT_TRUE(w.shown(product(6) + "/Tick"));
    EXPECT_EQ(buttonSoundsPlayed(), 2);
    // The burst went to the second button.
    Vec3 at = w.comp<ParticleEffect>("hit")->lastPlayPosition(), btn = w.obj(product(6))->position();
    EXPECT_NEAR(at.x, btn.x, 1e-3);
    EXPECT_EQ(w.comp<_Selection>("Selection")->routineCount(), 2);
    w.advance(0.5);  // one second after the first press
    EXPECT_EQ(w.scene(), "Slush_Play");
    EXPECT_EQ(timesLoaded("Cone_Selection"), 0);
    w.advance(1.5);  // the second routine died with the scene
    EXPECT_EQ(timesLoaded("Slush_Play"), 1);
    EXPECT_EQ(w.scene(), "Slush_Play");
}

TEST_F(Selection, HomePlaysTheButtonSoundAndReturnsToTheMenuOneSecondLater) {
    w.tap("Canvas/Home");
    EXPECT_EQ(buttonSoundsPlayed(), 1);
    w.advance(0.95);
    EXPECT_EQ(w.scene(), "Selction");
    w.advance(0.1);
    EXPECT_EQ(w.scene(), "Main_Page");
}

TEST_F(Selection, AValueOutsideTheProductsLoadsNothingAndLogsNothing) {
    w.tap(product(1));
    _Selection::scene_value = 7;  // changed before the routine reads it
    w.advance(1.5);
    EXPECT_EQ(w.scene(), "Selction");
    EXPECT_TRUE(Log::game().empty());
    EXPECT_EQ(timesLoaded("Cone_Selection"), 0);
}

TEST(SelectionStart, EachVisitResetsTheProductAndTheScoopFlagButNotTheFlavour) {
    StandInAssets assets{kNextScenes};
    TestWorld w{assets.dir()};
    agreedOnAnEarlierStart();
    w.load("Main_Page");
    _Selection::scene_value = 4;
    MOuse_Down::isScope = true;
    MOuse_Down::scope_value1 = 5;
    w.tap("Canvas/Play");
    w.advance(1.1);
    ASSERT_EQ(w.scene(), "Selction");
    EXPECT_EQ(_Selection::scene_value, 0);
    EXPECT_FALSE(MOuse_Down::isScope);
    EXPECT_EQ(MOuse_Down::scope_value1, 5);
}

// With a build list that lacks the stations, a product button asks for a scene that is not
// listed: the request is logged and the child stays on the selection.
TEST(SelectionWithoutStations, AProductRequestsItsSceneLogsTheMissingSceneAndStays) {
    StandInAssets assets{{}};
    TestWorld w{assets.dir()};
    w.load("Selction");
    w.tap("Canvas/Product3");
    w.advance(1.1);
    EXPECT_EQ(w.scene(), "Selction");
    EXPECT_EQ(errorsMentioning("\"Cone_Selection\" is not in the build list"), 1);
    EXPECT_TRUE(w.shown("Canvas/Product3/Tick"));
}
