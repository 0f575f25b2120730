// The slush machine (product 6) on its shipped scene: the pour shows the slush (not Next),
// the slush keeps bubbling once poured, the slush button adds the straw and Next, and Next
// leaves in the frame of its press.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/scene/tween.h"
#include "support/station.h"
#include "stations/Layer_active.h"

using station::kFrame;

namespace {
struct Slush : ::testing::Test {
    Station run{"Slush_Play", 6};
    TestWorld& w = run.w;
    std::vector<TweenState*> slushTweens() {
        std::vector<TweenState*> out;
        for (auto* o : w.world().allObjects())
            for (auto* t : o->getAll<Tween>())
                if (t->state.id == "slush") out.push_back(&t->state);
        return out;
    }
    bool anyBubbling() {
        for (auto* t : slushTweens())
            if (t->phase != TweenState::Phase::Waiting) return true;
        return false;
    }
    void pour(int flavour) {
        run.tapFlavour(flavour);
        w.advance(2.2 + kFrame);
    }
};
}  // namespace

TEST_F(Slush, StartsWithNothingShownAndNoBubbling) {
    EXPECT_FALSE(Layer_active::isone);
    EXPECT_FALSE(w.shown("Canvas/SlushDone"));
    EXPECT_FALSE(w.shown("Canvas/Glass/Straw"));
    EXPECT_FALSE(w.shown("Canvas/Next"));
    ASSERT_GE(slushTweens().size(), 2u);
    w.advance(3.0);
    EXPECT_FALSE(anyBubbling());
}

TEST_F(Slush, TheEndOfThePourShowsTheSlushInsteadOfNext) {
    run.tapFlavour(3);
    w.advance(0.2 + kFrame);
    EXPECT_EQ(run.image("Canvas/Glass/Filling"), "slush_3");
    w.advance(2.0 - 3 * kFrame);
    EXPECT_FALSE(w.shown("Canvas/SlushDone"));
    EXPECT_EQ(run.plays("slush"), 0);
    w.advance(2 * kFrame);
    EXPECT_TRUE(w.shown("Canvas/SlushDone"));
    EXPECT_TRUE(Layer_active::isone);
    EXPECT_FALSE(w.shown("Canvas/Next"));
    EXPECT_EQ(run.flavourList(), "live");
    w.step();
    EXPECT_EQ(run.plays("slush"), 1);  // the slush sound as it starts bubbling
}

TEST_F(Slush, OncePouredTheBubblingIsAskedForEveryFrameWithoutStartingOver) {
    pour(8);
    w.step();
    auto tweens = slushTweens();
    for (auto* t : tweens) EXPECT_NE(t->phase, TweenState::Phase::Waiting);
    // A looping tween asked to play again every frame keeps its own clock: over half a
    // second the button's pulse runs on instead of being put back to its start each frame.
    TweenState* pulse = &w.comp<Tween>("Canvas/SlushDone/SlushButton")->state;
    auto played = [pulse] { return float(pulse->done) * pulse->time + pulse->t; };
    float before = played();
    w.advance(1.5);
    EXPECT_NEAR(played(), before + 1.5f, 0.03f);
    // A second flavour replaces the slush; straw and Next are as they were.
    pour(1);
    EXPECT_EQ(Layer_active::layer_value, 1);
    EXPECT_EQ(run.image("Canvas/Glass/Filling"), "slush_1");
    EXPECT_FALSE(w.shown("Canvas/Next"));
}

TEST_F(Slush, TheSlushButtonPutsTheStrawInAndBringsNextEveryPressWithItsBurst) {
    pour(5);
    w.tap("Canvas/SlushDone/SlushButton");
    EXPECT_EQ(run.buttonSounds(), 2);
    EXPECT_EQ(run.burst()->playCount(), 1);
    EXPECT_EQ(run.burst()->lastPlayPosition(), w.obj("Canvas/SlushDone/SlushButton")->position());
    EXPECT_TRUE(w.shown("Canvas/Glass/Straw"));
    EXPECT_TRUE(w.shown("Canvas/Next"));
    w.tap("Canvas/SlushDone/SlushButton");
    EXPECT_EQ(run.buttonSounds(), 3);
    EXPECT_EQ(run.burst()->playCount(), 2);
    EXPECT_TRUE(w.shown("Canvas/Glass/Straw"));
    EXPECT_TRUE(w.shown("Canvas/Next"));
}

TEST_F(Slush, NextAsksForTheDecorationInTheFrameOfItsPressWithoutABurst) {
    pour(2);
    w.tap("Canvas/SlushDone/SlushButton");
    int bursts = run.burst()->playCount();
    w.tap("Canvas/Next");
    EXPECT_EQ(run.buttonSounds(), 3);
    EXPECT_EQ(run.burst()->playCount(), bursts);
    EXPECT_TRUE(run.asked("Decoration"));
}
