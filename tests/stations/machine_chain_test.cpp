// The machine products (the soft-serve cone, the machine cup and the slush) from the product
// selection, through the base choice where there is one, to the end of their station, and the
// slots that the finished-treat displays will read.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "scoop_scene.h"
#include "shell/_Selection.h"
#include "stations/Cone_Seelction.h"
#include "stations/Cup_Fill.h"
#include "stations/Layer_active.h"
#include "stations/MOuse_Down.h"
#include "support/test_world.h"

using namespace scoop;

namespace {

std::string flavour(int n) { return "Canvas/scrol_react1/Content/Flavour" + std::to_string(n); }

// Pours one flavour to its end, scrolling the list first when the button is off screen.
void pour(TestWorld& w, int n) {
    if (w.screenOf(flavour(n)).x > float(w.world().screenWidth()) - 60.0f) w.dragTo(flavour(5), flavour(1), 20);
    w.tap(flavour(n));
    w.advance(2.5);
}

struct Chain {
    int product;
    const char* panel;  // empty: the product has no base choice
    int base;
    const char* station;
    std::function<void(TestWorld&)> play;
};

void PrintTo(const Chain& c, std::ostream* os) { *os << c.station; }

class MachineChain : public ::testing::TestWithParam<Chain> {};

TEST_P(MachineChain, FromTheProductSelectionToTheEndOfTheStation) {
    const Chain& c = GetParam();
    TestWorld w;
    Cone_Seelction::coneCube_value = 2;  // left from an earlier product
    MOuse_Down::isScope = true;
    w.load("Selction");
    addButtonSoundPlayer(w);
    w.tap("Canvas/Product" + std::to_string(c.product));
    w.advance(1.1);
    EXPECT_EQ(_Selection::scene_value, c.product);
    EXPECT_FALSE(MOuse_Down::isScope);
    if (*c.panel) {
        ASSERT_EQ(w.scene(), "Cone_Selection");
        w.tap(std::string(c.panel) + "/Cards/Base" + std::to_string(c.base));
        w.tap("Canvas/Next");
        w.advance(1.1);
    }
    ASSERT_EQ(w.scene(), c.station);
    EXPECT_EQ(Cone_Seelction::coneCube_value, c.base);
    c.play(w);
    EXPECT_FALSE(MOuse_Down::isScope);  // no scoop was pressed: the cup display takes the machine layers
    ASSERT_TRUE(w.shown("Canvas/Next"));
    w.tap("Canvas/Next");
    w.advance(1.1);
    EXPECT_TRUE(loadAsked(w, "Decoration"));
}

INSTANTIATE_TEST_SUITE_P(
    MachineProducts, MachineChain,
    ::testing::Values(Chain{1, "Canvas/Cones", 4, "ConeMachine_Play",
                            [](TestWorld& w) {
                                pour(w, 6);
                                EXPECT_EQ(Layer_active::layer_value, 6);
                                EXPECT_TRUE(Layer_active::isone);
                            }},
                      Chain{3, "Canvas/Cups", 3, "CupMachine_Play",
                            [](TestWorld& w) {
                                EXPECT_TRUE(w.shown("Cup/Cup3"));
                                EXPECT_FALSE(w.shown("Cup/Cup2"));
                                for (int f : {7, 3, 8}) pour(w, f);
                                EXPECT_EQ(Cup_Fill::machine1, 7);
                                EXPECT_EQ(Cup_Fill::machine2, 3);
                                EXPECT_EQ(Cup_Fill::machine3, 8);
                            }},
                      Chain{6, "", 2, "Slush_Play",  // no base choice: the cone's base stays as it was
                            [](TestWorld& w) {
                                pour(w, 5);
                                EXPECT_EQ(Layer_active::layer_value, 5);
                                EXPECT_TRUE(w.shown("Canvas/SlushDone"));
                                w.tap("Canvas/SlushDone/SlushButton");
                                EXPECT_TRUE(w.shown("Canvas/Glass/Straw"));
                            }}),
    [](const auto& info) { return std::string(info.param.station); });

}  // namespace
