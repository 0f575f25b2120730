// What every station scene shares: the sound switch and Home; and the flavour
// lists of the three machines: eight flavour buttons tagged "Finish" inside the scroll view
// "scrol_react1", button N showing flavour N and pouring N, and every per-flavour and
// per-variant array holding the picture of number k at k - 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio/audio.h"
#include "platform/gui/button.h"
#include "platform/scene/camera.h"
#include "platform/scene/registry.h"
#include "shell/CameraScreenResolution.h"
#include "support/station.h"
#include "stations/Cone_machineMain.h"
#include "stations/Cup_Fill.h"
#include "stations/Layer_active.h"
#include "stations/Pour_Colour.h"

using station::kFrame;

namespace {
// Each sprite is named "<prefix><k>" for its one-based position k.
void expectNumbered(const std::vector<Sprite>& sprites, const std::string& prefix, std::size_t count) {
    ASSERT_EQ(sprites.size(), count) << prefix;
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(sprites[i]->name, prefix + std::to_string(i + 1));
}
}  // namespace

// Every station scene, and the decoration scene after them, entered as its product and base
// variant would enter it. `homeBurst`: whether Home also bursts at its button; `ui`: where
// the scene keeps its Home and sound buttons.
struct StationCase {
    const char* scene;
    int product;
    int variant;
    bool homeBurst;
    std::string ui = "Canvas/";
};
const StationCase kStations[] = {
    {"Cone_Selection", 3, 2, false}, {"ConeMachine_Play", 1, 2, false}, {"CupMachine_Play", 3, 2, false},
    {"Slush_Play", 6, 2, false},     {"ConeCupe_Play", 2, 2, false},    {"CupCube_Play", 4, 1, true},
    {"OtherCone_play", 5, 1, false}, {"Decoration", 2, 1, false, "Canvas/Buttons/"},
};

class EveryStation : public ::testing::TestWithParam<StationCase> {};
void PrintTo(const StationCase& c, std::ostream* os) { *os << c.scene; }

TEST_P(EveryStation, TheSoundSwitchMutesAndRestoresWithoutAButtonSound) {
    Station run(GetParam().scene, GetParam().product, GetParam().variant);
    const std::string on = GetParam().ui + "Sound/On", off = GetParam().ui + "Sound/Off";
    EXPECT_TRUE(run.w.shown(on));
    EXPECT_FALSE(run.w.shown(off));
    run.w.tap(on);
    EXPECT_EQ(Audio::listenerVolume(), 0.0f);
    EXPECT_TRUE(run.w.shown(off));
    EXPECT_FALSE(run.w.shown(on));
    run.w.tap(off);
    EXPECT_EQ(Audio::listenerVolume(), 1.0f);
    EXPECT_TRUE(run.w.shown(on));
    EXPECT_FALSE(run.w.shown(off));
    EXPECT_EQ(run.buttonSounds(), 0);  // the switch makes no button sound
}

TEST_P(EveryStation, HomePlaysTheButtonSoundAndGoesToTheMenuOneSecondLater) {
    const StationCase& c = GetParam();
    Station run(c.scene, c.product, c.variant);
    run.w.tap(c.ui + "Home");
    EXPECT_EQ(run.buttonSounds(), 1);
    EXPECT_EQ(run.burst()->playCount(), c.homeBurst ? 1 : 0);
    if (c.homeBurst) {
        Vec3 home = run.w.obj(c.ui + "Home")->position();
        EXPECT_NEAR(run.burst()->lastPlayPosition().x, home.x, 1e-3f);
        EXPECT_NEAR(run.burst()->lastPlayPosition().y, home.y, 1e-3f);
    }
    run.w.advance(1.0 - 2 * kFrame);
    EXPECT_FALSE(run.asked("Main_Page"));
    EXPECT_EQ(run.w.scene(), c.scene);
    run.w.advance(3 * kFrame);
    EXPECT_EQ(run.w.scene(), "Main_Page");
}

INSTANTIATE_TEST_SUITE_P(Stations, EveryStation, ::testing::ValuesIn(kStations),
                         [](const ::testing::TestParamInfo<StationCase>& p) { return std::string(p.param.scene); });

// The two cup stations show exactly the cup of the chosen base variant, and none for a value
// that names no cup.
struct CupCase {
    const char* scene;
    int product;
};
class EveryCupStation : public ::testing::TestWithParam<CupCase> {};
void PrintTo(const CupCase& c, std::ostream* os) { *os << c.scene; }

TEST_P(EveryCupStation, ShowsOnlyTheCupOfTheChosenVariant) {
    for (int variant = 0; variant <= 5; ++variant) {
        Station run(GetParam().scene, GetParam().product, variant);
        for (int k = 1; k <= 4; ++k)
            EXPECT_EQ(run.w.shown("Cup/Cup" + std::to_string(k)), k == variant) << "variant " << variant << ", cup " << k;
    }
}

INSTANTIATE_TEST_SUITE_P(Cups, EveryCupStation, ::testing::Values(CupCase{"CupMachine_Play", 3}, CupCase{"CupCube_Play", 4}),
                         [](const ::testing::TestParamInfo<CupCase>& p) { return std::string(p.param.scene); });

TEST(FlavourList, EveryMachineHasEightFlavourButtonsInNumberOrder) {
    struct Case {
        const char* scene;
        int product;
    } cases[] = {{"ConeMachine_Play", 1}, {"CupMachine_Play", 3}, {"Slush_Play", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Station run(c.scene, c.product, 1);
        EXPECT_EQ(run.w.world().findWithTag("Finish").size(), 8u);
        for (int n = 1; n <= 8; ++n) {
            std::string path = Station::flavour(n);
            EXPECT_EQ(run.w.obj(path)->tag, "Finish");
            EXPECT_EQ(run.image(path), "flavour_" + std::to_string(n));
            auto& click = run.w.comp<Button>(path)->onClick;
            ASSERT_EQ(click.size(), 1u);
            EXPECT_EQ(click[0].methodName, "layer_Fun");
            EXPECT_EQ(click[0].arg->i, n);
        }
        EXPECT_TRUE(run.w.comp<ScrollView>("Canvas/scrol_react1")->horizontal);
    }
}

// A pour pauses the flavour strip and lets it go again without moving it: the flavour just
// tapped stays where the child scrolled it, and scrolling goes on from there afterwards.
struct PourCase {
    const char* scene;
    int product;
};
class EveryPour : public ::testing::TestWithParam<PourCase> {};
void PrintTo(const PourCase& c, std::ostream* os) { *os << c.scene; }

TEST_P(EveryPour, TheFlavourStripStaysWhereItWasScrolled) {
    Station run(GetParam().scene, GetParam().product, 1);
    GameObject* strip = run.w.obj("Canvas/scrol_react1/Content");
    run.w.dragTo(Station::flavour(5), Station::flavour(1), 20);
    const float scrolled = strip->localPosition.x;
    ASSERT_LT(scrolled, -300.0f);
    const Vec2 tapped = run.w.screenOf(Station::flavour(7));
    run.w.tap(Station::flavour(7));
    run.w.step();
    ASSERT_EQ(run.flavourList(), "paused");
    EXPECT_EQ(strip->localPosition.x, scrolled);
    run.w.drag(Station::flavour(7), {tapped.x + 400.0f, tapped.y});  // paused: the strip does not follow
    EXPECT_EQ(strip->localPosition.x, scrolled);
    run.w.advance(2.6);  // the pour ends
    ASSERT_EQ(run.flavourList(), "live");
    EXPECT_EQ(strip->localPosition.x, scrolled);
    EXPECT_EQ(run.w.screenOf(Station::flavour(7)).x, tapped.x);
    run.w.dragTo(Station::flavour(4), Station::flavour(8), 20);  // and scrolls on from there
    EXPECT_GT(strip->localPosition.x, scrolled);
}

INSTANTIATE_TEST_SUITE_P(Pours, EveryPour,
                         ::testing::Values(PourCase{"ConeMachine_Play", 1}, PourCase{"CupMachine_Play", 3},
                                           PourCase{"Slush_Play", 6}),
                         [](const ::testing::TestParamInfo<PourCase>& p) { return std::string(p.param.scene); });

TEST(FlavourList, ThePicturesOfEachArrayFollowTheNumbering) {
    {
        Station run("ConeMachine_Play", 1, 1);
        expectNumbered(run.w.comp<Layer_active>("Station")->layer_scope, "swirl_", 8);
        expectNumbered(run.w.comp<Cone_machineMain>("Controller")->spritebg, "cone_back_", 4);
        expectNumbered(run.w.comp<Cone_machineMain>("Controller")->spritfron, "cone_top_", 4);
    }
    {
        Station run("CupMachine_Play", 3, 1);
        expectNumbered(run.w.comp<Cup_Fill>("Station")->layer_scope, "cup_layer_", 8);
        auto& cups = run.w.comp<Cone_machineMain>("Controller")->cup;
        ASSERT_EQ(cups.size(), 4u);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(run.sprite(cups[std::size_t(k - 1)]->path()), "cup_" + std::to_string(k));
    }
    {
        Station run("Slush_Play", 6);
        expectNumbered(run.w.comp<Layer_active>("Station")->layer_scope, "slush_", 8);
    }
}

// What is poured looks like its flavour: the pour, the slush machine's tank and the cup
// machine's window take the colour of the flavour tapped.
TEST(FlavourList, ThePourTakesTheColourOfTheFlavour) {
    struct Case {
        const char* scene;
        int product;
        const char* pour;
    } cases[] = {{"ConeMachine_Play", 1, "Canvas/Pour"}, {"CupMachine_Play", 3, "Pour"}, {"Slush_Play", 6, "Canvas/Pour"},
                 {"Slush_Play", 6, "Machine/Tank"}, {"CupMachine_Play", 3, "Machine/Churn"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        Station run(c.scene, c.product, 1);
        auto* tint = run.w.comp<Pour_Colour>(c.pour);
        ASSERT_NE(tint, nullptr);
        ASSERT_EQ(tint->colours.size(), 8u);
        for (int f : {3, 1}) {
            run.tapFlavour(f);
            run.w.step();
            ASSERT_TRUE(run.w.shown(c.pour));
            auto* img = run.w.comp<Image>(c.pour);
            auto* sr = run.w.obj(c.pour)->get<SpriteRenderer>();
            Color drawn = img ? img->color : sr->color;
            EXPECT_EQ(drawn, tint->colours[f - 1]) << "flavour " << f;
            run.w.advance(2.6);  // the pour ends
        }
        EXPECT_NE(tint->colours[2], tint->colours[0]);  // chocolate is not strawberry
    }
}
