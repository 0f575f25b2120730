// The finished-treat displays of the scoop products, on small fixtures: each is hidden as
// saved and shown once its station is done, as the decoration scene will do.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/log.h"
#include "platform/scene/sprite_renderer.h"
#include "support/station.h"
#include "stations/Cone_Seelction.h"
#include "stations/MOuse_Down.h"
#include "support/test_world.h"

using namespace station;

namespace {

// Runs Cone_CubeActive on a small fixture written as JSON text and checks which pictures it puts
// on the cone's back, top and scoop. A test builds the fixture hidden, sets the static variant and
// flavour, shows "Treat" and steps a frame, then reads the sprites; the statics must be set before
// that step. The arrays come from this helper, where list("scoop_", 2) gives ["scoop_1",
// "scoop_2"], so picture k sits at index k - 1.
std::string list(const std::string& stem, int n) {
    std::string out = "[";
    for (int i = 1; i <= n; ++i) out += (i > 1 ? ", \"" : "\"") + stem + std::to_string(i) + "\"";
    return out + "]";
}

// A cone display as the decoration scene would hold one; `top`, `back` and `scope` are the
// arrays given to it.
std::string coneDisplay(const std::string& top, const std::string& back, const std::string& scope) {
    // The renderers start on picture 1, so a name ending in _1 can mean that nothing was set. The
    // arrays are pasted in as they are and must be valid JSON; "[]" stands for an empty one.
    return R"({ "objects": [{ "name": "Treat", "active": false, "components": [
        { "type": "Cone_CubeActive", "topbg": "Treat/Top", "backbg": "Treat/Back", "scopebg": "Treat/Scoop",
          "top": )" + top + R"(, "back": )" + back + R"(, "scope": )" + scope + R"( } ], "children": [
        { "name": "Back", "components": [{ "type": "SpriteRenderer", "sprite": "cone_back_1", "sortingOrder": 10 }] },
        { "name": "Scoop", "components": [{ "type": "SpriteRenderer", "sprite": "scoop_1", "sortingOrder": 11 }] },
        { "name": "Top", "components": [{ "type": "SpriteRenderer", "sprite": "cone_top_1", "sortingOrder": 12 }] } ] }] })";
}

struct ConeCase {
    // Also becomes the test's name suffix, so it must be unique and hold just letters, digits and
    // underscores.
    const char* what;
    const char* back;  // sprite stems of the base arrays
    const char* top;
    // Length of the back and top arrays; variant is a one-based pick from them.
    int variants;
    int variant;
    int flavour;
};

// The plain TESTs below share this suite name but not the fixture; the ScoopCones/ prefix keeps
// the parameterised runs apart from them.
class ConeCubeDisplay : public ::testing::TestWithParam<ConeCase> {};

TEST_P(ConeCubeDisplay, ShowsTheChosenConeAndTheFlavourOfTheScoopPressedLast) {
    const ConeCase& c = GetParam();
    TestWorld w;
    // coneDisplay takes top before back, while ConeCase lists back first.
    w.fixture(coneDisplay(list(c.top, c.variants), list(c.back, c.variants), list("scoop_", 8)));
    Cone_Seelction::coneCube_value = c.variant;
    MOuse_Down::scope_value1 = c.flavour;
    w.obj("Treat")->setActive(true);  // first shown once the station is done
    w.step();
    // For waffle3_bubblegum this expects waffle_back_3, then waffle_top_3 and scoop_8 below.
    EXPECT_EQ(spriteOf(w, "Treat/Back"), c.back + std::to_string(c.variant));
    EXPECT_EQ(spriteOf(w, "Treat/Top"), c.top + std::to_string(c.variant));
    EXPECT_EQ(spriteOf(w, "Treat/Scoop"), "scoop_" + std::to_string(c.flavour));
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ConeCase.
void PrintTo(const ConeCase& c, std::ostream* os) { *os << c.what; }

// Covers arrays of four and of three, with the first and the last entry among the picks.
INSTANTIATE_TEST_SUITE_P(ScoopCones, ConeCubeDisplay,
                         ::testing::Values(ConeCase{"cone4_mint", "cone_back_", "cone_top_", 4, 4, 4},
                                           ConeCase{"cone2_lemon", "cone_back_", "cone_top_", 4, 2, 7},
                                           ConeCase{"waffle3_bubblegum", "waffle_back_", "waffle_top_", 3, 3, 8},
                                           ConeCase{"waffle1_strawberry", "waffle_back_", "waffle_top_", 3, 1, 1}),
                         [](const auto& info) { return std::string(info.param.what); });

TEST(ConeCubeDisplay, ActsOnceWhenFirstShownAndDoesNotFollowLaterChanges) {
    TestWorld w;
    w.fixture(coneDisplay(list("cone_top_", 4), list("cone_back_", 4), list("scoop_", 8)));
    Cone_Seelction::coneCube_value = 3;
    MOuse_Down::scope_value1 = 5;
    // Flavour 5 is already set during these frames, so an unchanged scoop shows that a hidden
    // display does no work.
    w.step(3);
    EXPECT_EQ(spriteOf(w, "Treat/Scoop"), "scoop_1");  // hidden: not started yet
    w.obj("Treat")->setActive(true);
    w.step();
    EXPECT_EQ(spriteOf(w, "Treat/Scoop"), "scoop_5");
    // The new flavour is set before hiding and showing again, so a display that acted at each
    // showing would switch to scoop_2.
    MOuse_Down::scope_value1 = 2;
    w.obj("Treat")->setActive(false);
    w.obj("Treat")->setActive(true);
    w.step(3);
    EXPECT_EQ(spriteOf(w, "Treat/Scoop"), "scoop_5");
    EXPECT_EQ(spriteOf(w, "Treat/Back"), "cone_back_3");
}

TEST(ConeCubeDisplay, ValuesThatNameNoPictureLeaveThatPictureAsItIs) {
    struct Case {
        int variant, flavour;
        const char* back;
        const char* scoop;
    };
    // Valid numbers are 1 to 4 for the variant and 1 to 8 for the flavour. Variant 5 would be
    // index 4, one past the end, and 0 would be index -1. The two are judged separately: variant 0
    // with flavour 3 keeps cone_back_1 yet still shows scoop_3.
    for (Case c : {Case{0, 3, "cone_back_1", "scoop_3"}, Case{5, 0, "cone_back_1", "scoop_1"},
                   Case{2, 9, "cone_back_2", "scoop_1"}, Case{-1, -4, "cone_back_1", "scoop_1"}}) {
        TestWorld w;
        w.fixture(coneDisplay(list("cone_top_", 4), list("cone_back_", 4), list("scoop_", 8)));
        // Counted before the display starts: a number without a picture is passed over with no log
        // line.
        std::size_t lines = Log::game().size();
        Cone_Seelction::coneCube_value = c.variant;
        MOuse_Down::scope_value1 = c.flavour;
        w.obj("Treat")->setActive(true);
        w.step();
        EXPECT_EQ(spriteOf(w, "Treat/Back"), c.back) << c.variant;
        EXPECT_EQ(spriteOf(w, "Treat/Scoop"), c.scoop) << c.flavour;
        EXPECT_EQ(Log::game().size(), lines);
    }
}

TEST(ConeCubeDisplay, AnEmptyBaseListLeavesTheConeButStillSetsTheScoop) {
    TestWorld w;
    w.fixture(coneDisplay("[]", "[]", list("scoop_", 8)));
    // Variant 2 would be valid with the usual four pictures, so the empty lists alone are what
    // keep the cone at picture 1.
    Cone_Seelction::coneCube_value = 2;
    MOuse_Down::scope_value1 = 6;
    w.obj("Treat")->setActive(true);
    w.step();
    EXPECT_EQ(spriteOf(w, "Treat/Back"), "cone_back_1");
    EXPECT_EQ(spriteOf(w, "Treat/Top"), "cone_top_1");
    EXPECT_EQ(spriteOf(w, "Treat/Scoop"), "scoop_6");
}

}  // namespace
