// A sprite in the world that works as a button.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "platform/audio/audio.h"
#include "platform/probe.h"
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

// Pressed and released where it was pressed: whether it clicks is judged by what lies under
// the release, not by what the press found there.
TEST(SpriteButtonRelease, WhatLiesUnderTheReleaseDecidesThenNotWhatThePressFound) {
    struct Case {
        const char* meanwhile;
        std::function<void(TestWorld&)> change;
        bool clicks;
    } cases[] = {
        {"nothing", [](TestWorld&) {}, true},
        {"the knob moves out from under the finger", [](TestWorld& w) { w.obj("Knob")->localPosition.x += 3; }, false},
        {"it moves away and back",
         [](TestWorld& w) {
             w.obj("Knob")->localPosition.x += 3;
             w.step(2);
             w.obj("Knob")->localPosition.x -= 3;
         },
         true},
        {"it moves under the interface's panel, and the finger with it",
         [](TestWorld& w) {
             w.obj("Knob")->localPosition = w.obj("Canvas/Panel/Go")->position();
             w.step();
             w.moveTo(w.screenOf("Knob"));
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.meanwhile);
        TestWorld w{fixtureAssets()};
        w.load("One");
        w.fixture(kMuteSprite);
        ASSERT_EQ(Audio::listenerVolume(), 1.0f);
        w.press("Knob");
        w.step();
        c.change(w);
        w.step();
        w.release();
        EXPECT_EQ(Audio::listenerVolume(), c.clicks ? 0.0f : 1.0f);
    }
}

// A sprite button is asked about the release when its turn comes among the components of
// its object: after a drag that puts the object back, the release is no longer over it.
TEST(SpriteButtonRelease, ItJudgesTheReleaseWhenItsTurnComesAmongItsObjectsComponents) {
    const std::string mute = R"({ "type": "SpriteButton", "onClick": [{ "target": "Switch", "component": "sound_volue", "method": "On_Fun" }] })";
    const std::string drag = R"({ "type": "Drag1" })";
    struct Case {
        const char* name;
        std::string components;
        Vec2 move;         // screen pixels from the press, the puck following
        bool putAside;     // something moves the puck away just before the release
        bool muted, pinged;
    } cases[] = {
        {"put back before the button is asked", drag + ", " + mute, {200, 0}, false, false, false},
        {"asked before it is put back", mute + ", " + drag, {200, 0}, false, true, false},
        // The first button finds the puck gone, the drag puts it back under the finger, and the
        // second finds it there.
        {"asked again after it came back",
         R"({ "type": "SpriteButton", "onClick": [{ "target": "Puck", "component": "Probe", "method": "ping" }] }, )" + drag + ", " + mute,
         {10, 0}, true, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TestWorld w{fixtureAssets()};
        w.load("One");
        w.fixture(R"({ "objects": [
          { "name": "Puck", "position": [0, 3, 0], "components": [
              { "type": "SpriteRenderer", "sprite": "red", "sortingOrder": 50 },
              { "type": "BoxCollider2D", "size": [2, 2] },
              { "type": "Probe", "label": "puck" }, )" + c.components + R"( ] },
          { "name": "Switch", "components": [{ "type": "sound_volue" }] } ] })");
        Probe::events.clear();
        ASSERT_EQ(Audio::listenerVolume(), 1.0f);
        Vec2 at = w.screenOf("Puck");
        w.pressAt(at);
        w.moveTo(at + c.move);
        if (c.putAside) w.obj("Puck")->setPosition({-3, -3, 0});
        w.release();
        EXPECT_EQ(Audio::listenerVolume(), c.muted ? 0.0f : 1.0f);
        EXPECT_EQ(std::count(Probe::events.begin(), Probe::events.end(), "ping:puck"), c.pinged ? 1 : 0);
        EXPECT_EQ(w.obj("Puck")->position().x, 0.0f);  // put back where it was picked up
    }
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
