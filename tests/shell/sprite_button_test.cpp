// A sprite in the world that works as a button.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "platform/audio/audio.h"
#include "platform/scene/scene.h"
#include "platform/scene/world.h"
#include "shell/SpriteButton.h"
#include "shell/sound_volue.h"
#include "shell/shell_support.h"
#include "support/test_world.h"

namespace {
// A sprite button that mutes the game when clicked, over the fixture scene's camera, with a
// user-interface panel over the lower part of the screen.
const char* kMuteSprite = R"({ "objects": [
  { "name": "Knob", "position": [0, 3, 0], "components": [
      { "type": "SpriteRenderer", "sprite": "red", "sortingOrder": 4 },
      { "type": "BoxCollider2D", "size": [2, 2] },
      { "type": "SpriteButton", "onClick": [{ "target": "Switch", "component": "sound_volue", "method": "On_Fun" }] } ] },
  { "name": "Switch", "components": [{ "type": "sound_volue" }] },
  { "name": "BtnSoundManager", "components": [{ "type": "AudioSource" }, { "type": "BtnSoundManager", "_BtnSoundList": ["beep"] }] }
] })";

struct SpriteButtonFixture : ::testing::Test {
    TestWorld w{fixtureAssets()};
    void SetUp() override {
        w.load("One");
        w.fixture(kMuteSprite);
        Audio::clearPlayed();
    }
};
}  // namespace

TEST_F(SpriteButtonFixture, APressPlaysTheButtonSoundAndAReleaseOverItCallsItsBindings) {
    w.press("Knob");
    EXPECT_EQ(buttonSoundsPlayed(), 1);
    EXPECT_EQ(Audio::listenerVolume(), 1.0f);  // not before the release
    w.release();
    EXPECT_EQ(Audio::listenerVolume(), 0.0f);
    w.tap("Knob");
    EXPECT_EQ(buttonSoundsPlayed(), 2);  // at each press
}

TEST_F(SpriteButtonFixture, AReleaseElsewhereOrUnderTheInterfaceCallsNothing) {
    w.press("Knob");
    w.moveTo(w.screenOf("Blue"));  // off the button, onto another sprite
    w.release();
    EXPECT_EQ(Audio::listenerVolume(), 1.0f);
    // A user-interface panel over the knob takes the release there.
    w.obj("Knob")->localPosition = w.obj("Canvas/Panel/Go")->position();
    w.press("Knob");
    EXPECT_EQ(Audio::listenerVolume(), 1.0f);
    w.release();
    EXPECT_EQ(Audio::listenerVolume(), 1.0f);
    EXPECT_EQ(buttonSoundsPlayed(), 1);  // the press under the panel never reached the sprite
}

TEST_F(SpriteButtonFixture, SquashesWhileHeldAndSpringsBackToRestAfterTheWobble) {
    GameObject* knob = w.obj("Knob");
    knob->localScale = {1.5f, 1.5f, 1};
    w.press("Knob");
    EXPECT_NEAR(knob->localScale.x, 1.5f * 0.9f, 1e-4);
    w.step(5);
    EXPECT_NEAR(knob->localScale.x, 1.5f * 0.9f, 1e-4);  // held: stays squashed
    w.release();
    bool overshot = false;
    for (int i = 0; i < 30; ++i) {  // the wobble lasts 0.45 s
        w.step();
        if (knob->localScale.x > 1.5f + 1e-3) overshot = true;
    }
    EXPECT_TRUE(overshot) << "springs past its rest scale on the way back";
    EXPECT_FLOAT_EQ(knob->localScale.x, 1.5f);
    EXPECT_FLOAT_EQ(knob->localScale.y, 1.5f);
    // A second press during the wobble squashes from the rest scale, not from the wobble.
    w.tap("Knob");
    w.step(3);
    w.press("Knob");
    EXPECT_NEAR(knob->localScale.x, 1.5f * 0.9f, 1e-4);
}

TEST(SpriteButtonScene, BindingsAreCheckedWhenTheSceneIsRead) {
    TestWorld w{fixtureAssets()};
    w.load("One");
    auto doc = nlohmann::json::parse(R"({ "objects": [ { "name": "Knob", "components": [
        { "type": "BoxCollider2D" },
        { "type": "SpriteButton", "onClick": [{ "target": "Knob", "component": "SpriteButton", "method": "Wobble" }] } ] } ] })");
    try {
        w.world().scenes().instantiateJson(doc, "knob.json", w.world().scenes().activeHandle());
        ADD_FAILURE() << "a binding to a missing method was accepted";
    } catch (const SceneError& e) {
        EXPECT_NE(std::string(e.what()).find("SpriteButton has no method \"Wobble\""), std::string::npos) << e.what();
        EXPECT_EQ(e.field, "SpriteButton.onClick");
    }
}

// The menu's mascot: tapped, it plays a button sound and wobbles, and the menu stays.
TEST(SpriteButtonScene, TheMenuMascotSoundsAndWobblesWhenTapped) {
    StandInAssets assets{{}};
    TestWorld w{assets.dir()};
    agreedOnAnEarlierStart();
    w.load("Main_Page");
    GameObject* mascot = w.obj("Mascot");
    Vec3 rest = mascot->localScale;
    Audio::clearPlayed();
    w.press("Mascot");
    EXPECT_EQ(buttonSoundsPlayed(), 1);
    EXPECT_LT(mascot->localScale.x, rest.x);
    w.release();
    w.advance(1.0);
    EXPECT_FLOAT_EQ(mascot->localScale.x, rest.x);
    EXPECT_EQ(w.scene(), "Main_Page");
}

TEST_F(SpriteButtonFixture, ACopyCallsTheCopysBindings) {
    w.fixture(R"({ "objects": [
      { "name": "Pad", "components": [
          { "type": "BoxCollider2D", "size": [2, 2] },
          { "type": "SpriteButton", "onClick": [
              { "target": "Pad/Switch", "component": "sound_volue", "method": "On_Fun" },
              { "target": "Switch", "component": "sound_volue", "method": "On_Fun" } ] } ],
        "children": [{ "name": "Switch", "components": [{ "type": "sound_volue" }] }] } ] })");
    GameObject* pad = w.find("Pad");
    GameObject* copy = Objects::instantiate(pad, {0, 0, 0});
    ASSERT_NE(copy, nullptr);
    auto& calls = copy->get<SpriteButton>()->onClick;
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].target.get(), copy->child(0)->get<sound_volue>());
    EXPECT_EQ(calls[1].target.get(), w.find("Switch")->get<sound_volue>());  // outside the copy: as it was
    EXPECT_EQ(pad->get<SpriteButton>()->onClick[0].target.get(), pad->child(0)->get<sound_volue>());
}
