// "OtherCone_play", the tall waffle cone (product 5): the child taps a flavour tub, which
// loads the dispenser with that flavour, then carries the cone itself under the dispenser,
// where the scoop lands on it.
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/physics2d/collider2d.h"
#include "platform/scene/camera.h"
#include "platform/scene/world.h"
#include "support/station.h"
#include "shell/_Selection.h"
#include "stations/Cone_Seelction.h"
#include "stations/MOuse_Down.h"
#include "support/test_world.h"

using namespace station;

namespace {

void open(TestWorld& w, int variant = 1) { openStation(w, "OtherCone_play", 5, variant); }

std::string tub(int f) { return "Counter/Tub" + std::to_string(f); }

// Where the cone's top meets the dispenser's mouth: the cone's centre just under it.
Vec2 underTheDispenser(TestWorld& w) {
    Vec2 mouth = w.comp<Collider2D>("Dispenser")->center();
    return Camera::mainCamera()->worldToScreen({mouth.x, mouth.y - 1.5f, 0});
}

TEST(OtherCone, ShowsTheTallConeOfTheChosenBaseVariant) {
    for (int v = 1; v <= 3; ++v) {
        TestWorld w;
        open(w, v);
        EXPECT_EQ(spriteOf(w, "Cone"), "waffle_back_" + std::to_string(v));
        EXPECT_EQ(spriteOf(w, "Cone/Front"), "waffle_top_" + std::to_string(v));
        EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "");
        EXPECT_FALSE(w.shown("Canvas/Next"));
    }
}

TEST(OtherCone, TappingATubLoadsTheDispenserWithItsFlavour) {
    TestWorld w;
    open(w);
    Vec3 tubAt = w.obj(tub(6))->position();
    w.press(tub(6));
    EXPECT_EQ(MOuse_Down::scope_value1, 6);
    EXPECT_TRUE(MOuse_Down::isScope);
    EXPECT_EQ(spriteOf(w, "Dispenser/Window"), "scoop_held_6");
    EXPECT_TRUE(handShown(w));
    w.release();
    EXPECT_EQ(spriteOf(w, "Dispenser/Window"), "scoop_6");  // the chosen flavour stays in view
    EXPECT_FALSE(handShown(w));
    expectAt(w.obj(tub(6)), tubAt);  // tubs are not carried
    w.tap(tub(2));
    EXPECT_EQ(MOuse_Down::scope_value1, 2);
    EXPECT_EQ(spriteOf(w, "Dispenser/Window"), "scoop_2");
    EXPECT_FALSE(w.shown("Canvas/Next"));
}

TEST(OtherCone, TheConeTakesTheScoopUnderTheDispenserAndGoesBackToItsStandWithIt) {
    TestWorld w;
    open(w, 2);
    w.tap(tub(7));
    Vec3 stand = w.obj("Cone")->position();
    w.drag("Cone", underTheDispenser(w), 1, true);  // one step, so the cone stays where it landed
    ASSERT_TRUE(w.world().pointerHeld());
    EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "scoop_7");
    EXPECT_TRUE(w.shown("Canvas/Next"));
    EXPECT_EQ(landingSounds(), 1);
    EXPECT_EQ(burst(w)->playCount(), 1);
    EXPECT_NEAR(burst(w)->lastPlayPosition().y, w.obj("Cone/Scoop")->position().y, 1e-3f);
    w.release();
    expectAt(w.obj("Cone"), stand);
    EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "scoop_7");  // it rides on the cone
    EXPECT_EQ(spriteOf(w, "Cone"), "waffle_back_2");

    w.tap(tub(3));  // another flavour, another trip
    w.drag("Cone", underTheDispenser(w));
    EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "scoop_3");
    expectAt(w.obj("Cone"), stand);
}

TEST(OtherCone, TheConeLeftElsewhereComesBackEmpty) {
    TestWorld w;
    open(w);
    w.tap(tub(1));
    Vec3 stand = w.obj("Cone")->position();
    w.drag("Cone", w.screenOf("Cone") + Vec2{-200, 500});
    expectAt(w.obj("Cone"), stand);
    EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "");
    EXPECT_FALSE(w.shown("Canvas/Next"));
}

TEST(OtherCone, BeforeAnyFlavourIsTappedTheDispenserGivesNothing) {
    TestWorld w;
    open(w);
    std::size_t lines = Log::game().size();
    w.drag("Cone", underTheDispenser(w));
    EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "");
    EXPECT_FALSE(w.shown("Canvas/Next"));
    EXPECT_EQ(burst(w)->playCount(), 0);
    EXPECT_EQ(Log::game().size(), lines);
}

// A tapped tub answers with a sound and fills the dispenser's window; the cone taking the
// scoop empties the window again.
TEST(OtherCone, ATubAnswersAndTheWindowHoldsTheScoopUntilTheConeTakesIt) {
    TestWorld w;
    open(w);
    int blips = Audio::playCount("btn_blip");
    w.tap(tub(4));
    EXPECT_EQ(Audio::playCount("btn_blip"), blips + 1);
    EXPECT_EQ(spriteOf(w, "Dispenser/Window"), "scoop_4");
    w.drag("Cone", underTheDispenser(w));
    EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "scoop_4");
    EXPECT_EQ(spriteOf(w, "Dispenser/Window"), "");
}

// A later visit starts with an empty dispenser: the flavour tapped on an earlier visit is not
// handed over again; a tub tapped on this visit is.
TEST(OtherCone, ALaterVisitGivesNothingUntilATubIsTappedAgain) {
    TestWorld w;
    open(w);
    w.tap(tub(3));
    w.drag("Cone", underTheDispenser(w));
    ASSERT_EQ(spriteOf(w, "Cone/Scoop"), "scoop_3");
    open(w);  // back again in the same run
    EXPECT_EQ(MOuse_Down::scope_value1, 3);  // the slot keeps the last flavour
    w.drag("Cone", underTheDispenser(w));
    EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "");
    EXPECT_FALSE(w.shown("Canvas/Next"));
    EXPECT_EQ(burst(w)->playCount(), 0);
    w.tap(tub(6));
    w.drag("Cone", underTheDispenser(w));
    EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "scoop_6");
    EXPECT_TRUE(w.shown("Canvas/Next"));
}

TEST(OtherCone, NextAsksForTheDecorationInTheFrameOfThePress) {
    TestWorld w;
    open(w);
    w.tap(tub(5));
    w.drag("Cone", underTheDispenser(w));
    expectNextInTheFrameOfThePress(w);
}

TEST(OtherCone, PlayedToTheEndLeavesTheSlotsTheDecorationReads) {
    TestWorld w;
    open(w, 3);
    w.tap(tub(8));
    w.drag("Cone", underTheDispenser(w));
    w.tap("Canvas/Next");
    EXPECT_TRUE(asked(w, "Decoration"));
    EXPECT_EQ(_Selection::scene_value, 5);
    EXPECT_EQ(Cone_Seelction::coneCube_value, 3);
    EXPECT_EQ(MOuse_Down::scope_value1, 8);
}

}  // namespace
