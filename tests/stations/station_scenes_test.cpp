// What the four station scenes share: the screen fit and the sound switch; and the flavour
// lists of the three machines: eight flavour buttons tagged "Finish" inside the scroll view
// "scrol_react1", button N showing flavour N and pouring N, and every per-flavour and
// per-variant array holding the picture of number k at k - 1.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/audio.h"
#include "platform/button.h"
#include "platform/registry.h"
#include "platform/camera.h"
#include "shell/CameraScreenResolution.h"
#include "station_run.h"
#include "stations/Cone_machineMain.h"
#include "stations/Cup_Fill.h"
#include "stations/Layer_active.h"
#include "stations/Pour_Colour.h"

namespace {
// Each sprite is named "<prefix><k>" for its one-based position k.
void expectNumbered(const std::vector<Sprite>& sprites, const std::string& prefix, std::size_t count) {
    ASSERT_EQ(sprites.size(), count) << prefix;
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(sprites[i]->name, prefix + std::to_string(i + 1));
}
}  // namespace

TEST(StationScenes, EachFitsTheScreenAndHasTheSoundSwitch) {
    for (const char* scene : {"Cone_Selection", "ConeMachine_Play", "CupMachine_Play", "Slush_Play"}) {
        SCOPED_TRACE(scene);
        StationRun run(scene, 1, 1);
        auto* fit = run.w.world().findFirst<CameraScreenResolution>();
        ASSERT_NE(fit, nullptr);
        EXPECT_EQ(fit->cam.get(), Camera::mainCamera());
        EXPECT_EQ(fit->initialresx, 1080.0f);
        EXPECT_EQ(fit->initialresy, 1920.0f);
        run.w.tap("Canvas/Sound/On");
        EXPECT_EQ(Audio::listenerVolume(), 0.0f);
        EXPECT_TRUE(run.w.shown("Canvas/Sound/Off"));
        EXPECT_FALSE(run.w.shown("Canvas/Sound/On"));
        run.w.tap("Canvas/Sound/Off");
        EXPECT_EQ(Audio::listenerVolume(), 1.0f);
        EXPECT_TRUE(run.w.shown("Canvas/Sound/On"));
        EXPECT_EQ(run.buttonSounds(), 0);  // the switch makes no button sound
    }
}

TEST(StationScenes, HomeGoesToTheMenuOneSecondLaterWithTheSoundAlone) {
    for (const char* scene : {"Cone_Selection", "ConeMachine_Play", "CupMachine_Play", "Slush_Play"}) {
        SCOPED_TRACE(scene);
        StationRun run(scene, scene == std::string("Slush_Play") ? 6 : 3, 2);
        run.w.tap("Canvas/Home");
        EXPECT_EQ(run.buttonSounds(), 1);
        EXPECT_EQ(run.burst()->playCount(), 0);
        run.w.advance(1.0 - 2 * kFrame);
        EXPECT_NE(run.w.scene(), "Main_Page");
        run.w.advance(3 * kFrame);
        EXPECT_EQ(run.w.scene(), "Main_Page");
    }
}

TEST(FlavourList, EveryMachineHasEightFlavourButtonsInNumberOrder) {
    struct Case {
        const char* scene;
        int product;
    } cases[] = {{"ConeMachine_Play", 1}, {"CupMachine_Play", 3}, {"Slush_Play", 6}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        StationRun run(c.scene, c.product, 1);
        EXPECT_EQ(run.w.world().findWithTag("Finish").size(), 8u);
        for (int n = 1; n <= 8; ++n) {
            std::string path = StationRun::flavour(n);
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

TEST(FlavourList, ThePicturesOfEachArrayFollowTheNumbering) {
    {
        StationRun run("ConeMachine_Play", 1, 1);
        expectNumbered(run.w.comp<Layer_active>("Station")->layer_scope, "swirl_", 8);
        expectNumbered(run.w.comp<Cone_machineMain>("Controller")->spritebg, "cone_back_", 4);
        expectNumbered(run.w.comp<Cone_machineMain>("Controller")->spritfron, "cone_top_", 4);
    }
    {
        StationRun run("CupMachine_Play", 3, 1);
        expectNumbered(run.w.comp<Cup_Fill>("Station")->layer_scope, "cup_layer_", 8);
        auto& cups = run.w.comp<Cone_machineMain>("Controller")->cup;
        ASSERT_EQ(cups.size(), 4u);
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(run.sprite(cups[std::size_t(k - 1)]->path()), "cup_" + std::to_string(k));
    }
    {
        StationRun run("Slush_Play", 6);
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
        StationRun run(c.scene, c.product, 1);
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
