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

namespace {
// Each sprite is named "<prefix><k>" for its one-based position k.
void expectNumbered(const std::vector<Sprite>& sprites, const std::string& prefix, std::size_t count) {
    ASSERT_EQ(sprites.size(), count) << prefix;
    for (std::size_t i = 0; i < count; ++i) EXPECT_EQ(sprites[i]->name, prefix + std::to_string(i + 1));
}
}  // namespace

TEST(StationScenes, EachFitsTheScreenAndHasTheSoundSwitch) {
    struct Case {
        const char* scene;
        std::string sound;  // the switch
    } cases[] = {{"Cone_Selection", "Canvas/Sound"}, {"ConeMachine_Play", "Canvas/Sound"},
                 {"CupMachine_Play", "Canvas/Sound"}, {"Slush_Play", "Canvas/Sound"},
                 {"Decoration", "Canvas/Buttons/Sound"}};
    for (const Case& c : cases) {
        const char* scene = c.scene;
        SCOPED_TRACE(scene);
        StationRun run(scene, 1, 1);
        auto* fit = run.w.world().findFirst<CameraScreenResolution>();
        ASSERT_NE(fit, nullptr);
        EXPECT_EQ(fit->cam.get(), Camera::mainCamera());
        EXPECT_EQ(fit->initialresx, 1080.0f);
        EXPECT_EQ(fit->initialresy, 1920.0f);
        run.w.tap(c.sound + "/On");
        EXPECT_EQ(Audio::listenerVolume(), 0.0f);
        EXPECT_TRUE(run.w.shown(c.sound + "/Off"));
        EXPECT_FALSE(run.w.shown(c.sound + "/On"));
        run.w.tap(c.sound + "/Off");
        EXPECT_EQ(Audio::listenerVolume(), 1.0f);
        EXPECT_TRUE(run.w.shown(c.sound + "/On"));
        EXPECT_EQ(run.buttonSounds(), 0);  // the switch makes no button sound
    }
}

TEST(StationScenes, HomeGoesToTheMenuOneSecondLaterWithTheSoundAlone) {
    struct Case {
        const char* scene;
        const char* home;
    } cases[] = {{"Cone_Selection", "Canvas/Home"}, {"ConeMachine_Play", "Canvas/Home"}, {"CupMachine_Play", "Canvas/Home"},
                 {"Slush_Play", "Canvas/Home"}, {"Decoration", "Canvas/Buttons/Home"}};
    for (const Case& c : cases) {
        const char* scene = c.scene;
        SCOPED_TRACE(scene);
        StationRun run(scene, scene == std::string("Slush_Play") ? 6 : 3, 2);
        run.w.tap(c.home);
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
