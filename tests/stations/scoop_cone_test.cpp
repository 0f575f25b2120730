// "ConeCupe_Play", the one-scoop cone (product 2), played in a headless world.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "shell/_Selection.h"
#include "stations/Cone_Seelction.h"
#include "stations/MOuse_Down.h"
#include "support/station.h"
#include "support/test_world.h"

using namespace station;

namespace {

// The product number is fixed at 2, which is what the last test finds in `scene_value`; only the
// base varies.
void open(TestWorld& w, int variant = 2) { openStation(w, "ConeCupe_Play", 2, variant); }

TEST(ConeCupe, ShowsTheConeOfTheChosenBaseVariant) {
    // A fresh world for each base, so a picture left by the previous one cannot pass for the next.
    for (int v = 1; v <= 4; ++v) {
        TestWorld w;
        open(w, v);
        EXPECT_EQ(spriteOf(w, "Cone"), "cone_back_" + std::to_string(v));
        EXPECT_EQ(spriteOf(w, "Cone/Front"), "cone_top_" + std::to_string(v));
        EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "");
        EXPECT_FALSE(w.shown("Canvas/Next"));
        EXPECT_FALSE(handShown(w));
    }
}

TEST(ConeCupe, AVariantThatNamesNoConeLeavesTheConeAsSavedWithoutALogLine) {
    // The values just outside the valid range of 1 to 4. The cone must keep the pictures saved in
    // the scene, which are those of base 1.
    for (int v : {0, 5}) {
        TestWorld w;
        open(w, v);
        EXPECT_EQ(spriteOf(w, "Cone"), "cone_back_1") << v;
        EXPECT_EQ(spriteOf(w, "Cone/Front"), "cone_top_1") << v;
        // Looks only for lines that mention a cone, so unrelated lines written while the scene
        // opens do not fail the test.
        for (auto& line : Log::game()) EXPECT_EQ(line.find("cone"), std::string::npos) << line;
    }
}

TEST(ConeCupe, PressingAScoopRecordsItsFlavourAndShowsTheHeldLookAndTheHand) {
    TestWorld w;
    MOuse_Down::isScope = true;  // as left by an earlier scene: this scene starts it afresh
    open(w);
    EXPECT_FALSE(MOuse_Down::isScope);
    w.press("Scoops/Scoop5");
    EXPECT_TRUE(MOuse_Down::isScope);
    EXPECT_EQ(MOuse_Down::scope_value1, 5);
    EXPECT_EQ(spriteOf(w, "Scoops/Scoop5"), "scoop_held_5");
    // While held the scoop is drawn at order 100, and after the release it must be back at 20, as
    // the next test checks.
    EXPECT_EQ(w.comp<SpriteRenderer>("Scoops/Scoop5")->sortingOrder, 100);
    EXPECT_TRUE(handShown(w));
    EXPECT_EQ(buttonSounds(), 0);  // scoops make no button sound
}

TEST(ConeCupe, AScoopLandsTheMomentItReachesTheConeWhileStillHeld) {
    TestWorld w;
    open(w, 3);
    GameObject* scoop = w.obj("Scoops/Scoop6");
    Vec3 home = scoop->position();
    // The last argument keeps the pointer down after the twenty steps, so what follows is seen
    // before any release.
    w.dragTo("Scoops/Scoop6", "Cone/Scoop", 20, true);
    ASSERT_TRUE(w.world().pointerHeld());
    EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "scoop_6");
    EXPECT_TRUE(w.shown("Canvas/Next"));
    // The hand goes away at the landing, even though the finger is still down and the scoop still
    // has its held look.
    EXPECT_FALSE(handShown(w));
    EXPECT_EQ(landingSounds(), 1);
    EXPECT_EQ(burst(w)->playCount(), 1);
    // The burst is played at the height of the landed scoop, not at the finger or the carried one.
    EXPECT_NEAR(burst(w)->lastPlayPosition().y, w.obj("Cone/Scoop")->position().y, 1e-3f);
    EXPECT_EQ(spriteOf(w, "Scoops/Scoop6"), "scoop_held_6");  // still carried

    w.release();
    expectAt(scoop, home);  // back on its tub, to be taken again
    EXPECT_EQ(spriteOf(w, "Scoops/Scoop6"), "scoop_6");
    EXPECT_EQ(w.comp<SpriteRenderer>("Scoops/Scoop6")->sortingOrder, 20);
    EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "scoop_6");  // the landing stays
    EXPECT_TRUE(w.shown("Canvas/Next"));
    // Going home takes the scoop out of the cone's collider; only entering it may count as a
    // landing.
    EXPECT_EQ(landingSounds(), 1);  // leaving the cone lands nothing
}

TEST(ConeCupe, EachScoopLandsAsItsOwnFlavourAndTheLastOneStays) {
    for (int f = 1; f <= 8; ++f) {
        TestWorld w;
        open(w);
        std::string path = "Scoops/Scoop" + std::to_string(f);
        EXPECT_EQ(spriteOf(w, path), "scoop_" + std::to_string(f));
        w.dragTo(path, "Cone/Scoop");
        EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "scoop_" + std::to_string(f)) << "flavour " << f;
        EXPECT_EQ(MOuse_Down::scope_value1, f);
        // The next flavour, wrapping round: 1 gives 2, 7 gives 8 and 8 gives 1. It is never equal
        // to `f`, so the second landing is sure to change the picture.
        int other = f % 8 + 1;
        w.dragTo("Scoops/Scoop" + std::to_string(other), "Cone/Scoop");
        EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "scoop_" + std::to_string(other));
        // One burst for each landing: replacing a scoop counts just like the first one.
        EXPECT_EQ(burst(w)->playCount(), 2);
    }
}

TEST(ConeCupe, AScoopLetGoAwayFromTheConeGoesHomeWithItsRestLook) {
    TestWorld w;
    open(w);
    Vec3 home = w.obj("Scoops/Scoop2")->position();
    // The offset is in screen pixels from the scoop's own place, and the drag ends with a release
    // short of the cone.
    w.drag("Scoops/Scoop2", w.screenOf("Scoops/Scoop2") + Vec2{250, 200});
    expectAt(w.obj("Scoops/Scoop2"), home);
    EXPECT_EQ(spriteOf(w, "Scoops/Scoop2"), "scoop_2");
    EXPECT_FALSE(handShown(w));
    EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "");
    EXPECT_FALSE(w.shown("Canvas/Next"));
}

TEST(ConeCupe, APlayerObjectReachingTheConeBeforeAnyScoopWasPressedChangesNothing) {
    TestWorld w;
    open(w);
    // The test rests on this slot being 0, which stands for no flavour; a value left by an earlier
    // test would make the landing valid.
    ASSERT_EQ(MOuse_Down::scope_value1, 0);
    // Compared with the count at the start rather than with zero, because opening the station may
    // write lines of its own.
    std::size_t lines = Log::game().size();
    // Pushed there without a press, so no flavour was ever recorded in this run.
    w.obj("Scoops/Scoop4")->setPosition(w.obj("Cone/Scoop")->position());
    // The object was moved directly, so it takes frames for the physics to notice the overlap.
    w.step(2);
    EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "");
    EXPECT_FALSE(w.shown("Canvas/Next"));
    EXPECT_EQ(burst(w)->playCount(), 0);
    EXPECT_EQ(landingSounds(), 0);
    EXPECT_EQ(Log::game().size(), lines);
}

TEST(ConeCupe, OnlyObjectsTaggedPlayerLand) {
    TestWorld w;
    open(w);
    // Filled in by hand so that the missing tag is the only thing that can stop the landing; with
    // 0 here the test would pass for the reason shown in the one above.
    MOuse_Down::scope_value1 = 4;
    // Added to the open station, whose cone is still looked up below. It starts away from the cone
    // and is moved there afterwards, so that it enters the collider as a scoop would.
    w.fixture(R"({ "objects": [{ "name": "Crumb", "position": [0, -8, 0], "components": [
        { "type": "CircleCollider2D", "radius": 0.5 } ] }] })");
    w.obj("Crumb")->setPosition(w.obj("Cone/Scoop")->position());
    w.step(2);
    EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "");
    EXPECT_FALSE(w.shown("Canvas/Next"));
}

TEST(ConeCupe, NextPlaysSoundAndBurstAndAsksForTheDecorationInTheFrameOfThePress) {
    TestWorld w;
    open(w);
    // A scoop has to land first, because Next stays hidden until then.
    w.dragTo("Scoops/Scoop1", "Cone/Scoop");
    expectNextInTheFrameOfThePress(w);
}

TEST(ConeCupe, PlayedToTheEndLeavesTheSlotsTheDecorationReads) {
    TestWorld w;
    open(w, 4);
    w.dragTo("Scoops/Scoop3", "Cone/Scoop");
    // The second scoop replaces the first, so the slot must end at 8, not 3.
    w.dragTo("Scoops/Scoop8", "Cone/Scoop");
    w.tap("Canvas/Next");
    // Checked right after the tap, without letting any more time pass.
    EXPECT_TRUE(asked(w, "Decoration"));
    EXPECT_EQ(_Selection::scene_value, 2);
    // The base was opened as 4, not the default 2, so it cannot be mistaken for the product number
    // in `scene_value`.
    EXPECT_EQ(Cone_Seelction::coneCube_value, 4);
    EXPECT_EQ(MOuse_Down::scope_value1, 8);
    EXPECT_TRUE(MOuse_Down::isScope);
}

}  // namespace
