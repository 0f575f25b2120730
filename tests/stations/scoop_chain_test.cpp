// The scoop products from the product selection through the base choice to the end of their
// station.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/camera.h"
#include "platform/collider2d.h"
#include "scoop_scene.h"
#include "shell/_Selection.h"
#include "stations/Cone_Seelction.h"
#include "stations/MOuse_Down.h"
#include "stations/Scope_Adjustcup.h"
#include "support/test_world.h"

using namespace scoop;

namespace {

// Walks three scoop products through one headless world each: product tap, base tap, Next, the
// station, Next again. A Chain row holds the choices and a play callback, and the single
// parameterised test does the shared walk around it. The choices travel between scenes in static
// members, so the test checks them on the way and again at the end. The callbacks hold the checks
// that differ by station.
struct Chain {
    int product;
    const char* panel;  // the base panel of the product in the base choice scene
    int base;
    const char* station;
    std::function<void(TestWorld&)> play;  // the station played to its end
};

// GoogleTest finds this overload by argument type; without it a failing row would be printed as
// raw bytes.
void PrintTo(const Chain& c, std::ostream* os) { *os << c.station; }

class ScoopChain : public ::testing::TestWithParam<Chain> {};

TEST_P(ScoopChain, FromTheProductSelectionToTheEndOfTheStation) {
    const Chain& c = GetParam();
    TestWorld w;
    // No row picks base 4, so the later check cannot pass on this leftover value.
    Cone_Seelction::coneCube_value = 4;  // left from an earlier product
    MOuse_Down::isScope = true;
    w.load("Selction");
    addButtonSoundPlayer(w);
    EXPECT_FALSE(MOuse_Down::isScope);
    w.tap("Canvas/Product" + std::to_string(c.product));
    w.advance(1.1);
    ASSERT_EQ(w.scene(), "Cone_Selection");
    EXPECT_EQ(_Selection::scene_value, c.product);
    w.tap(std::string(c.panel) + "/Cards/Base" + std::to_string(c.base));
    EXPECT_EQ(Cone_Seelction::coneCube_value, c.base);
    w.tap("Canvas/Next");
    w.advance(1.1);
    ASSERT_EQ(w.scene(), c.station);
    // Next must start hidden, or finding it shown after play would prove nothing.
    EXPECT_FALSE(w.shown("Canvas/Next"));
    c.play(w);
    ASSERT_TRUE(w.shown("Canvas/Next"));
    w.tap("Canvas/Next");
    w.advance(1.1);
    // A request refused because the scene is not in the build list also counts, so the decoration
    // scene need not load here.
    EXPECT_TRUE(loadAsked(w, "Decoration"));
    EXPECT_EQ(Cone_Seelction::coneCube_value, c.base);
    EXPECT_TRUE(MOuse_Down::isScope);
}

void carry(TestWorld& w, int flavour, const std::string& to) { w.dragTo("Scoops/Scoop" + std::to_string(flavour), to); }

INSTANTIATE_TEST_SUITE_P(
    ScoopProducts, ScoopChain,
    ::testing::Values(Chain{2, "Canvas/Cones", 3, "ConeCupe_Play",
                            [](TestWorld& w) {
                                carry(w, 4, "Cone/Scoop");
                                EXPECT_EQ(spriteOf(w, "Cone"), "cone_back_3");
                                EXPECT_EQ(MOuse_Down::scope_value1, 4);
                            }},
                      Chain{4, "Canvas/Cups", 2, "CupCube_Play",
                            [](TestWorld& w) {
                                EXPECT_TRUE(w.shown("Cup/Cup2"));
                                // Three different flavours, so a swapped slot shows up: 8, 1, 6
                                // must land in slots 1, 2, 3.
                                for (int f : {8, 1, 6}) carry(w, f, "Cup");
                                EXPECT_EQ(Scope_Adjustcup::cupcube1, 8);
                                EXPECT_EQ(Scope_Adjustcup::cupcube2, 1);
                                EXPECT_EQ(Scope_Adjustcup::cupcube3, 6);
                            }},
                      Chain{5, "Canvas/Waffles", 3, "OtherCone_play",
                            [](TestWorld& w) {
                                EXPECT_EQ(spriteOf(w, "Cone"), "waffle_back_3");
                                w.tap("Counter/Tub2");
                                Vec2 mouth = w.comp<Collider2D>("Dispenser")->center();
                                // Here the cone travels and the tapped tub gives the flavour. The
                                // drag takes screen coordinates, so the point 1.5 world units
                                // under the collider's centre is converted first.
                                w.drag("Cone", Camera::mainCamera()->worldToScreen({mouth.x, mouth.y - 1.5f, 0}));
                                EXPECT_EQ(spriteOf(w, "Cone/Scoop"), "scoop_2");
                                EXPECT_EQ(MOuse_Down::scope_value1, 2);
                            }}),
    [](const auto& info) { return std::string(info.param.station); });

}  // namespace
