// The cup machine (product 3) on its shipped scene: the chosen cup, three layers grown one
// per pour, Next at the third, a fourth pour starting the cup again, and the flavour slots
// the finished-cup display reads.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/station.h"
#include "stations/Cup_Fill.h"
#include "stations/Layer_activecup.h"

using station::kFrame;

namespace {
struct CupMachine : ::testing::Test {
    Station run{"CupMachine_Play", 3, 1};
    TestWorld& w = run.w;
    Vec3 scale(int layer) { return w.obj("Cup/Layer" + std::to_string(layer))->localScale; }
    // Pours a flavour and waits until the list is live again.
    void pour(int flavour) {
        run.tapFlavour(flavour);
        w.advance(2.4);
    }
};
}  // namespace

TEST(CupMachineScene, EnteringClearsTheLayerSlotsAndTheStage) {
    TestWorld w;  // a run in which the cup machine was played before
    Cup_Fill::machine1 = Cup_Fill::machine2 = Cup_Fill::machine3 = 6;
    Layer_activecup::scope_plus = 3;
    Cone_Seelction::coneCube_value = 2;
    w.load("CupMachine_Play");
    EXPECT_EQ(Cup_Fill::machine1, 0);
    EXPECT_EQ(Cup_Fill::machine2, 0);
    EXPECT_EQ(Cup_Fill::machine3, 0);
    EXPECT_EQ(Layer_activecup::scope_plus, 0);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(w.obj("Cup/Layer" + std::to_string(k))->localScale.x, 0.0f);
}

TEST_F(CupMachine, ALayerStartsAt0point2GrowsEvenlyForTwoSecondsAndTheListComesBackAt2point3) {
    run.tapFlavour(2);
    EXPECT_EQ(Layer_activecup::scope_plus, 1);
    EXPECT_TRUE(w.shown("Pour"));
    EXPECT_EQ(run.plays("pour"), 1);
    EXPECT_EQ(run.buttonSounds(), 1);
    EXPECT_EQ(run.flavourList(), "paused");
    w.advance(0.2 - 2 * kFrame);
    EXPECT_EQ(run.sprite("Cup/Layer1"), "cup_layer_1");  // as saved
    EXPECT_EQ(scale(1).x, 0.0f);
    EXPECT_EQ(Cup_Fill::machine1, 0);
    w.advance(2 * kFrame);
    EXPECT_EQ(run.sprite("Cup/Layer1"), "cup_layer_2");
    EXPECT_EQ(Cup_Fill::machine1, 2);
    EXPECT_EQ(Log::game(), std::vector<std::string>{"2"});
    w.advance(1.0);  // half-way through a linear growth
    EXPECT_NEAR(scale(1).x, 0.5f, 0.02f);
    EXPECT_NEAR(scale(1).y, 0.5f, 0.02f);
    w.advance(1.0 + kFrame);
    EXPECT_FLOAT_EQ(scale(1).x, 1.0f);
    EXPECT_FLOAT_EQ(scale(1).y, 1.0f);
    EXPECT_EQ(run.flavourList(), "paused");  // 2.2 s: grown, the list still waits
    EXPECT_TRUE(w.shown("Pour"));
    w.advance(0.1);
    EXPECT_EQ(run.flavourList(), "live");
    EXPECT_FALSE(w.shown("Pour"));
    EXPECT_FALSE(w.shown("Canvas/Next"));
}

TEST_F(CupMachine, ThreePoursFillTheThreeLayersAndTheThirdBringsNext) {
    pour(2);
    pour(5);
    run.tapFlavour(1);
    w.advance(0.2 - 2 * kFrame);
    EXPECT_FALSE(w.shown("Canvas/Next"));
    w.advance(2 * kFrame);
    EXPECT_TRUE(w.shown("Canvas/Next"));
    w.advance(2.2);
    EXPECT_EQ(Cup_Fill::machine1, 2);
    EXPECT_EQ(Cup_Fill::machine2, 5);
    EXPECT_EQ(Cup_Fill::machine3, 1);
    EXPECT_EQ(run.sprite("Cup/Layer1"), "cup_layer_2");
    EXPECT_EQ(run.sprite("Cup/Layer2"), "cup_layer_5");
    EXPECT_EQ(run.sprite("Cup/Layer3"), "cup_layer_1");
    for (int k = 1; k <= 3; ++k) EXPECT_FLOAT_EQ(scale(k).x, 1.0f) << k;
    EXPECT_EQ(Log::game(), (std::vector<std::string>{"2", "5", "1"}));
    EXPECT_EQ(run.plays("pour"), 3);
}

TEST_F(CupMachine, AFourthPourEmptiesTheCupAtOnceAndRefillsTheBottomKeepingTheUpperFlavours) {
    pour(2);
    pour(5);
    pour(1);
    run.tapFlavour(4);
    for (int k = 1; k <= 3; ++k) EXPECT_EQ(scale(k), (Vec3{0, 0, 0})) << k;  // in the frame of the press
    EXPECT_EQ(Layer_activecup::scope_plus, 1);
    EXPECT_TRUE(w.shown("Canvas/Next"));
    w.advance(0.2 + kFrame);
    EXPECT_EQ(run.sprite("Cup/Layer1"), "cup_layer_4");
    EXPECT_EQ(Cup_Fill::machine1, 4);
    EXPECT_EQ(Cup_Fill::machine2, 5);
    EXPECT_EQ(Cup_Fill::machine3, 1);
    w.advance(2.2);
    EXPECT_FLOAT_EQ(scale(1).x, 1.0f);
    EXPECT_EQ(scale(2).x, 0.0f);  // the upper layers wait for their pours
    pour(7);
    EXPECT_EQ(Cup_Fill::machine2, 7);
    EXPECT_EQ(Cup_Fill::machine3, 1);
    EXPECT_TRUE(w.shown("Canvas/Next"));
}

TEST_F(CupMachine, NextAsksForTheDecorationOneSecondAfterItsPress) {
    pour(3);
    pour(3);
    pour(8);  // off screen at first: the list is scrolled to reach it
    EXPECT_EQ(Cup_Fill::machine3, 8);
    w.tap("Canvas/Next");
    EXPECT_EQ(run.burst()->playCount(), 1);
    w.advance(1.0 - 2 * kFrame);
    EXPECT_FALSE(run.asked("Decoration"));
    w.advance(3 * kFrame);
    EXPECT_TRUE(run.asked("Decoration"));
}
