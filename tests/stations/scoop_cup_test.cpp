// "CupCube_Play", three scoops in a cup (product 4), played in a headless world.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/scene/world.h"
#include "support/station.h"
#include "shell/_Selection.h"
#include "stations/Cone_Seelction.h"
#include "stations/MOuse_Down.h"
#include "stations/Scope_Adjustcup.h"
#include "support/test_world.h"

using namespace station;

namespace {

// Plays the cup scene with headless pointer input and checks what the landings leave behind. A
// test opens the scene with product and base variant set, carries scoops onto "Cup", then compares
// the sprites of the three spots with the static slots of Scope_Adjustcup. Those statics belong to
// no scene object, so the tests also check how they start and what they hold once the decoration
// scene has been asked for.
void open(TestWorld& w, int variant = 1) { openStation(w, "CupCube_Play", 4, variant); }

// Spots count from 1, so loops that start at 0 pass i + 1.
std::string spot(int n) { return "Cup/Spot" + std::to_string(n); }
// One flavour number names both the object to carry and the sprite expected in the cup: 5 gives
// "Scoops/Scoop5" and "scoop_5".
std::string scoopPath(int f) { return "Scoops/Scoop" + std::to_string(f); }
std::string scoopSprite(int f) { return "scoop_" + std::to_string(f); }

// The slots go by spot, not by order of landing: after 2, 5, 1 and then 4 they read 4, 5, 1.
void expectCupFlavours(int a, int b, int c) {
    EXPECT_EQ(Scope_Adjustcup::cupcube1, a);
    EXPECT_EQ(Scope_Adjustcup::cupcube2, b);
    EXPECT_EQ(Scope_Adjustcup::cupcube3, c);
}

// Carries scoop f into the cup and, unless hold, lets it go there.
void drop(TestWorld& w, int f, bool hold = false) { w.dragTo(scoopPath(f), "Cup", 20, hold); }

TEST(CupCube, ThreeLandingsFillTheThreeSpotsInTurnAndTheThirdShowsNext) {
    TestWorld w;
    Scope_Adjustcup::scope_add = 2;  // left from an earlier visit: the scene starts the count afresh
    open(w, 2);
    EXPECT_EQ(Scope_Adjustcup::scope_add, 0);
    const int flavours[] = {2, 5, 1};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE("landing " + std::to_string(i + 1));
        // Keeping the pointer down shows that entering the cup is what counts, not letting go.
        drop(w, flavours[i], true);
        // Stops here if the drag has already let go, since the checks below would then say nothing
        // about a held scoop.
        ASSERT_TRUE(w.world().pointerHeld());
        EXPECT_EQ(spriteOf(w, spot(i + 1)), scoopSprite(flavours[i]));  // while still held
        EXPECT_NEAR(burst(w)->lastPlayPosition().x, w.obj(spot(i + 1))->position().x, 1e-3f);
        EXPECT_NEAR(burst(w)->lastPlayPosition().y, w.obj(spot(i + 1))->position().y, 1e-3f);
        EXPECT_EQ(burst(w)->playCount(), i + 1);
        EXPECT_EQ(landingSounds(), i + 1);
        EXPECT_FALSE(handShown(w));
        // The count wraps: 1, 2, 0 over the three landings. Zero therefore means an untouched cup
        // as well as a full one, and Next tells them apart.
        EXPECT_EQ(Scope_Adjustcup::scope_add, (i + 1) % 3);
        EXPECT_EQ(w.shown("Canvas/Next"), i == 2);
        // Starts at the spot after the one just filled: spots 2 and 3 on the first pass, none on
        // the last.
        for (int later = i + 2; later <= 3; ++later) EXPECT_EQ(spriteOf(w, spot(later)), "");
        w.release();
    }
    expectCupFlavours(2, 5, 1);
}

TEST(CupCube, TheSameScoopCarriedInThreeTimesFillsTheWholeCup) {
    TestWorld w;
    open(w);
    // Read before the first drag, while the scoop is still at rest.
    Vec3 home = w.obj(scoopPath(7))->position();
    for (int i = 0; i < 3; ++i) {
        drop(w, 7);
        expectAt(w.obj(scoopPath(7)), home);
    }
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(spriteOf(w, spot(n)), "scoop_7");
    EXPECT_TRUE(w.shown("Canvas/Next"));
    expectCupFlavours(7, 7, 7);
}

TEST(CupCube, HoveringInAndOutWhileHeldCountsEachEntry) {
    // In, out, in, out, in without letting go: three entries, three landings.
    TestWorld w;
    open(w);
    // Both points are fixed before the press, because the scoop leaves its place once it is
    // carried.
    Vec2 cup = w.screenOf("Cup"), away = w.screenOf(scoopPath(3));
    w.pressAt(away);
    for (int i = 0; i < 3; ++i) {
        w.moveTo(cup);
        w.moveTo(away);
    }
    w.release();
    for (int n = 1; n <= 3; ++n) EXPECT_EQ(spriteOf(w, spot(n)), "scoop_3");
    // Three entries bring the count round to 0, just as three separate drops do.
    EXPECT_EQ(Scope_Adjustcup::scope_add, 0);
    EXPECT_TRUE(w.shown("Canvas/Next"));
}

TEST(CupCube, AFourthLandingRefillsTheFirstSpotAndKeepsTheOthers) {
    TestWorld w;
    open(w);
    drop(w, 2);
    drop(w, 5);
    drop(w, 1);
    // The count is back at 0 after three landings, so flavour 4 goes to spot 1 and the count
    // becomes 1.
    drop(w, 4);
    EXPECT_EQ(Scope_Adjustcup::scope_add, 1);
    EXPECT_EQ(spriteOf(w, spot(1)), "scoop_4");
    EXPECT_EQ(spriteOf(w, spot(2)), "scoop_5");
    EXPECT_EQ(spriteOf(w, spot(3)), "scoop_1");
    EXPECT_NEAR(burst(w)->lastPlayPosition().x, w.obj(spot(1))->position().x, 1e-3f);
    expectCupFlavours(4, 5, 1);
    EXPECT_TRUE(w.shown("Canvas/Next"));  // stays shown
}

TEST(CupCube, APlayerObjectArrivingBeforeAnyScoopWasPressedIsNotCounted) {
    TestWorld w;
    open(w);
    // The log length is kept to show that the ignored arrival writes no line either.
    std::size_t lines = Log::game().size();
    // Moves the scoop straight onto the cup without a press, so the two meet while no flavour has
    // been picked.
    w.obj(scoopPath(1))->setPosition(w.obj("Cup")->position());
    w.step(2);
    EXPECT_EQ(Scope_Adjustcup::scope_add, 0);
    EXPECT_EQ(spriteOf(w, spot(1)), "");
    EXPECT_EQ(Scope_Adjustcup::cupcube1, 0);
    EXPECT_EQ(burst(w)->playCount(), 0);
    EXPECT_EQ(Log::game().size(), lines);
}

TEST(CupCube, NextGivesTheBurstAtItsButtonAndAsksForTheDecorationOneSecondLater) {
    TestWorld w;
    open(w);
    drop(w, 2);
    drop(w, 3);
    drop(w, 4);
    // Taken after the three landings, which burst too, so that the tap must add exactly one.
    int bursts = burst(w)->playCount();
    w.tap("Canvas/Next");
    EXPECT_EQ(buttonSounds(), 1);
    EXPECT_EQ(burst(w)->playCount(), bursts + 1);
    EXPECT_NEAR(burst(w)->lastPlayPosition().x, w.obj("Canvas/Next")->position().x, 1e-3f);
    EXPECT_NEAR(burst(w)->lastPlayPosition().y, w.obj("Canvas/Next")->position().y, 1e-3f);
    // The two waits bracket the delay: nothing at 0.9 s, asked for by 1.05 s.
    w.advance(0.9);
    EXPECT_FALSE(asked(w, "Decoration"));
    w.advance(0.15);
    EXPECT_TRUE(asked(w, "Decoration"));
}

TEST(CupCube, PlayedToTheEndLeavesTheSlotsTheDecorationReads) {
    TestWorld w;
    open(w, 3);
    drop(w, 6);
    drop(w, 8);
    drop(w, 2);
    w.tap("Canvas/Next");
    w.advance(1.1);
    EXPECT_TRUE(asked(w, "Decoration"));
    // Product 4 and variant 3 are what open() put in; playing the scene must leave both untouched.
    EXPECT_EQ(_Selection::scene_value, 4);
    EXPECT_EQ(Cone_Seelction::coneCube_value, 3);
    EXPECT_TRUE(MOuse_Down::isScope);  // the cup display takes the scoop flavours
    expectCupFlavours(6, 8, 2);
}

}  // namespace
