// The cone machine (product 1) on its shipped scene: the chosen cone, the pour with its
// timing, the pause of the flavour list, Next and Home.
#include <gtest/gtest.h>

#include "platform/scene/animator.h"
#include "support/station.h"
#include "stations/Layer_active.h"

using station::kFrame;

namespace {
struct ConeMachine : ::testing::Test {
    // Product 1 with base 2. The station must stay declared before w, which binds to a member of
    // it.
    Station run{"ConeMachine_Play", 1, 2};
    TestWorld& w = run.w;
    GameObject* filling() { return w.obj("Canvas/Cone/Filling"); }
};
}  // namespace

TEST(ConeMachineScene, ShowsTheConeOfTheChosenVariant) {
    for (int variant = 1; variant <= 4; ++variant) {
        Station run("ConeMachine_Play", 1, variant);
        EXPECT_EQ(run.image("Canvas/Cone/Back"), "cone_back_" + std::to_string(variant));
        EXPECT_EQ(run.image("Canvas/Cone/Top"), "cone_top_" + std::to_string(variant));
    }
}

TEST_F(ConeMachine, StartsEmptyWithTheListLiveAndNoNext) {
    EXPECT_FALSE(w.shown("Canvas/Pour"));
    EXPECT_FALSE(w.shown("Canvas/Next"));
    // Empty means a height of zero, not a missing picture: the filling has a saved sprite all the
    // same.
    EXPECT_EQ(filling()->localScale.y, 0.0f);
    EXPECT_FALSE(Layer_active::isone);
    EXPECT_EQ(run.flavourList(), "live");
}

TEST_F(ConeMachine, APourShowsTheFillingAt0point2AndEndsAt2point2) {
    w.tap(Station::flavour(3));  // the click happens in this frame
    EXPECT_EQ(run.buttonSounds(), 1);
    EXPECT_EQ(run.burst()->playCount(), 0);  // the sound alone
    EXPECT_EQ(Layer_active::layer_value, 3);
    EXPECT_TRUE(w.shown("Canvas/Pour"));
    EXPECT_EQ(run.plays("pour"), 1);
    EXPECT_EQ(run.flavourList(), "paused");

    // Time is counted from the tap: this stops two frames before 0.2 s, and the three frames below
    // end one frame after it.
    w.advance(0.2 - 2 * kFrame);
    EXPECT_EQ(run.image("Canvas/Cone/Filling"), "swirl_1");  // as saved: not yet
    EXPECT_FALSE(filling()->get<Animator>()->enabled());
    w.advance(3 * kFrame);
    EXPECT_EQ(run.image("Canvas/Cone/Filling"), "swirl_3");
    EXPECT_TRUE(filling()->get<Animator>()->enabled());
    float early = filling()->localScale.y;
    w.advance(1.0);
    EXPECT_GT(filling()->localScale.y, early);  // growing

    // The clock stands at 1.2 s plus one frame; adding 1.0 s less three frames gives 2.2 s less
    // two frames. The last step of three frames then lands one frame past the end.
    w.advance(2.2 - 1.2 - 3 * kFrame);  // just before the end
    EXPECT_TRUE(w.shown("Canvas/Pour"));
    EXPECT_FALSE(w.shown("Canvas/Next"));
    EXPECT_EQ(run.flavourList(), "paused");
    EXPECT_FALSE(Layer_active::isone);
    w.advance(3 * kFrame);
    EXPECT_FALSE(w.shown("Canvas/Pour"));
    EXPECT_TRUE(w.shown("Canvas/Next"));
    EXPECT_EQ(run.flavourList(), "live");
    EXPECT_TRUE(Layer_active::isone);
    EXPECT_NEAR(filling()->localScale.x, 1.0f, 1e-4);  // the swirl at full size
    EXPECT_NEAR(filling()->localScale.y, 1.0f, 1e-4);
}

TEST_F(ConeMachine, TheListCannotPourAgainWhileAPourRuns) {
    w.tap(Station::flavour(2));
    w.advance(0.5);
    // Must be ignored: neither the stored flavour nor the sound count moves.
    w.tap(Station::flavour(4));
    EXPECT_EQ(Layer_active::layer_value, 2);
    EXPECT_EQ(run.buttonSounds(), 1);
    // Now 2.5 s after the first tap. Had the second one started a pour, swirl_4 would have
    // replaced the picture at about 0.7 s.
    w.advance(2.0);
    EXPECT_EQ(run.image("Canvas/Cone/Filling"), "swirl_2");
}

TEST_F(ConeMachine, ASecondFlavourPoursAgainFromAnEmptyConeAndNextStays) {
    w.tap(Station::flavour(1));
    // Ends 0.1 s past the end of the pour, when the list is live again and takes the next tap.
    w.advance(2.3);
    ASSERT_TRUE(w.shown("Canvas/Next"));
    w.tap(Station::flavour(3));
    EXPECT_EQ(filling()->localScale.y, 0.0f);  // emptied at the press
    EXPECT_TRUE(w.shown("Canvas/Pour"));
    EXPECT_EQ(run.plays("pour"), 2);  // the stream sounds at every pour
    EXPECT_TRUE(w.shown("Canvas/Next"));
    w.advance(2.3);
    EXPECT_EQ(Layer_active::layer_value, 3);
    EXPECT_EQ(run.image("Canvas/Cone/Filling"), "swirl_3");
    EXPECT_TRUE(w.shown("Canvas/Next"));
}

TEST_F(ConeMachine, FlavoursOffScreenAreReachedByScrolling) {
    GameObject* content = w.obj("Canvas/scrol_react1/Content");
    w.dragTo(Station::flavour(5), Station::flavour(1), 20);
    // A negative x means the row moved left, bringing the later flavours within reach.
    EXPECT_LT(content->localPosition.x, -300.0f);
    w.tap(Station::flavour(8));
    EXPECT_EQ(Layer_active::layer_value, 8);
    w.advance(2.3);
    EXPECT_EQ(run.image("Canvas/Cone/Filling"), "swirl_8");
}

TEST_F(ConeMachine, NextAsksForTheDecorationOneSecondAfterItsPress) {
    w.tap(Station::flavour(5));
    // Next is hidden until the first pour ends, so the test waits 2.3 s before tapping it.
    w.advance(2.3);
    w.tap("Canvas/Next");
    EXPECT_EQ(run.buttonSounds(), 2);
    // A pour makes no burst, so the single one belongs to Next.
    EXPECT_EQ(run.burst()->playCount(), 1);
    EXPECT_EQ(run.burst()->lastPlayPosition(), w.obj("Canvas/Next")->position());
    w.advance(1.0 - 2 * kFrame);
    EXPECT_FALSE(run.asked("Decoration"));
    w.advance(3 * kFrame);
    EXPECT_TRUE(run.asked("Decoration"));
}
