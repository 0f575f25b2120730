// Every product from the product selection, through the base choice where there is one, to the
// end of its station, and the slots that the finished-treat displays will read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/os/prefs.h"
#include "platform/physics2d/collider2d.h"
#include "platform/scene/camera.h"
#include "support/station.h"
#include "shell/_Selection.h"
#include "stations/Cone_Seelction.h"
#include "stations/Cup_Fill.h"
#include "stations/Layer_active.h"
#include "stations/MOuse_Down.h"
#include "stations/Scope_Adjustcup.h"
#include "support/test_world.h"

using namespace station;

namespace {

// One row per product. The shared test walks to the station, then hands over to `play`, which does
// the part that differs between stations and checks the slots it fills.
struct Chain {
    int product;
    const char* panel;  // the base panel of the product; empty: no base choice
    int base;           // the base picked (the slush keeps the one left from before)
    const char* station;
    bool scooped;       // a scoop was pressed: the cup display takes the scoops, not the layers
    // Called with the station loaded and its Next button still hidden; it must leave that button
    // shown, or the walk stops there.
    std::function<void(TestWorld&)> play;  // the station played to its end
};

void PrintTo(const Chain& c, std::ostream* os) { *os << c.station; }

class ProductChain : public ::testing::TestWithParam<Chain> {};

TEST_P(ProductChain, FromTheProductSelectionToTheEndOfTheStation) {
    const Chain& c = GetParam();
    TestWorld w;
    // Both statics outlive a scene, so they are given leftovers on purpose. The flag must be
    // cleared on the way, while the base must survive for the slush, whose row expects this same
    // 2.
    Cone_Seelction::coneCube_value = 2;  // left from an earlier product
    MOuse_Down::isScope = true;
    // Set before the selection scene loads, so the card is already unlocked when that scene
    // starts.
    Prefs::setInt("SlushProduct6", 1);  // the slush card, unlocked by a video at an earlier start
    w.load("Selction");
    addButtonSoundPlayer(w);
    // The flag is already cleared when the product selection opens, before any station is reached.
    EXPECT_FALSE(MOuse_Down::isScope);
    w.tap("Canvas/Product" + std::to_string(c.product));
    // Gives the scene change started by the tap time to finish before the scene name is checked.
    w.advance(1.1);
    EXPECT_EQ(_Selection::scene_value, c.product);
    // Tests the first character, so a row without a base choice needs an empty string, not a null
    // pointer. Such a product goes straight to its station.
    if (*c.panel) {
        ASSERT_EQ(w.scene(), "Cone_Selection");
        w.tap(std::string(c.panel) + "/Cards/Base" + std::to_string(c.base));
        EXPECT_EQ(Cone_Seelction::coneCube_value, c.base);
        w.tap("Canvas/Next");
        w.advance(1.1);
    }
    ASSERT_EQ(w.scene(), c.station);
    // Checked before playing, so that the button seen afterwards is known to come from the play
    // itself.
    EXPECT_FALSE(w.shown("Canvas/Next"));
    c.play(w);
    // True only for the rows where a scoop or tub is pressed (products 2, 4 and 5); the machine
    // rows must leave it cleared.
    EXPECT_EQ(MOuse_Down::isScope, c.scooped);
    ASSERT_TRUE(w.shown("Canvas/Next"));
    w.tap("Canvas/Next");
    w.advance(1.1);
    EXPECT_TRUE(asked(w, "Decoration"));
    // The base has to last to the very end, since the station is left with the Decoration scene
    // asked for.
    EXPECT_EQ(Cone_Seelction::coneCube_value, c.base);
}

// Pours one flavour to its end.
void pour(TestWorld& w, int n) {
    tapFlavour(w, n);
    // Waits the pour out, so that in a row of pours the next tap comes after the previous one has
    // ended.
    w.advance(2.5);
}

// Presses scoop `f`, drags it onto the object at path `to` and lets go, so calls can follow one
// another.
void carry(TestWorld& w, int f, const std::string& to) { w.dragTo("Scoops/Scoop" + std::to_string(f), to); }

// The station name serves as the test name, so no two rows may share a station.
INSTANTIATE_TEST_SUITE_P(
    EveryProduct, ProductChain,
    ::testing::Values(Chain{1, "Canvas/Cones", 4, "ConeMachine_Play", false,
                            [](TestWorld& w) {
                                pour(w, 6);
                                EXPECT_EQ(Layer_active::layer_value, 6);
                                EXPECT_TRUE(Layer_active::isone);
                            }},
                      Chain{2, "Canvas/Cones", 3, "ConeCupe_Play", true,
                            [](TestWorld& w) {
                                carry(w, 4, "Cone/Scoop");
                                EXPECT_EQ(spriteOf(w, "Cone"), "cone_back_3");
                                EXPECT_EQ(MOuse_Down::scope_value1, 4);
                            }},
                      Chain{3, "Canvas/Cups", 3, "CupMachine_Play", false,
                            [](TestWorld& w) {
                                // The base left from before was 2, so Cup2 showing here would mean
                                // that the new choice of 3 had been ignored.
                                EXPECT_TRUE(w.shown("Cup/Cup3"));
                                EXPECT_FALSE(w.shown("Cup/Cup2"));
                                // Three different flavours, not in ascending order: the slots must
                                // keep the order of pouring, 7 then 3 then 8, so sorting or
                                // overwriting would show.
                                for (int f : {7, 3, 8}) pour(w, f);
                                EXPECT_EQ(Cup_Fill::machine1, 7);
                                EXPECT_EQ(Cup_Fill::machine2, 3);
                                EXPECT_EQ(Cup_Fill::machine3, 8);
                            }},
                      Chain{4, "Canvas/Cups", 2, "CupCube_Play", true,
                            [](TestWorld& w) {
                                EXPECT_TRUE(w.shown("Cup/Cup2"));
                                // As with the machine cup, the order matters: the first scoop
                                // carried fills the first slot.
                                for (int f : {8, 1, 6}) carry(w, f, "Cup");
                                EXPECT_EQ(Scope_Adjustcup::cupcube1, 8);
                                EXPECT_EQ(Scope_Adjustcup::cupcube2, 1);
                                EXPECT_EQ(Scope_Adjustcup::cupcube3, 6);
                            }},
                      Chain{5, "Canvas/Waffles", 3, "OtherCone_play", true,
                            [](TestWorld& w) {
                                EXPECT_EQ(spriteOf(w, "Cone"), "waffle_back_3");
                                // The tub has to come before the cone: the tap loads the
                                // dispenser, and the cone then picks up whatever it holds.
                                w.tap("Counter/Tub2");
                                Vec2 mouth = w.comp<Collider2D>("Dispenser")->center();
                                // Aims 1.5 units below the centre of the dispenser's collider, so
                                // it is the top of the cone that meets it, not its middle.
                                w.drag("Cone", Camera::mainCamera()->worldToScreen({mouth.x, mouth.y - 1.5f, 0}));
                                EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "scoop_2");
                                EXPECT_EQ(MOuse_Down::scope_value1, 2);
                            }},
                      Chain{6, "", 2, "Slush_Play", false,
                            [](TestWorld& w) {
                                pour(w, 5);
                                // The slush records its flavour in the same slot as the machine
                                // cone.
                                EXPECT_EQ(Layer_active::layer_value, 5);
                                EXPECT_TRUE(w.shown("Canvas/SlushDone"));
                                // The straw appears only after this button, and the shared test
                                // looks for Next once this is done.
                                w.tap("Canvas/SlushDone/SlushButton");
                                EXPECT_TRUE(w.shown("Canvas/Glass/Straw"));
                            }}),
    [](const auto& info) { return std::string(info.param.station); });

}  // namespace
