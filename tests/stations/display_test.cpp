// The finished-treat displays on small fixture scenes: each shows, once when it starts, the
// variant and the flavours its slots name; a slot of 0 or beyond its array leaves that
// picture as it was, without a log line.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/log.h"
#include "platform/scene/sprite_renderer.h"
#include "stations/Cone_Seelction.h"
#include "stations/Cup_Fill.h"
#include "stations/Further_Scope.h"
#include "stations/Layer_active.h"
#include "stations/MOuse_Down.h"
#include "stations/Scope_Adjustcup.h"
#include "support/test_world.h"

namespace {
// A fresh run on the fixture scene "One" with the given objects added (hidden ones wait
// to be shown, as the treat objects of the decoration scene do).
struct Treat {
    TestWorld w{fixtureAssets(), 540, 960};
    explicit Treat(const char* objects) {
        w.load("One");
        w.fixture(objects);
        Log::clear();
    }
    void show(const std::string& path) {
        w.obj(path)->setActive(true);
        w.step();
    }
    std::string sprite(const std::string& path) const {
        auto* sr = w.comp<SpriteRenderer>(path);
        return sr && sr->sprite ? sr->sprite->name : "none";
    }
};

// The pictures start with no sprite; the arrays are red except the one element a test
// aims at, so "blue" means the right element was taken and "none" that nothing was set.
const char* kMachineCone = R"({ "objects": [
  { "name": "Cone", "active": false, "components": [
      { "type": "ConeMachine_Active", "topbg": "Cone/Top", "backbg": "Cone/Back", "scopebg": "Cone/Filling",
        "top": ["red", "blue", "red"], "back": ["red", "blue", "red"], "scope": ["red", "red", "blue"] } ],
    "children": [
      { "name": "Top", "components": [{ "type": "SpriteRenderer" }] },
      { "name": "Back", "components": [{ "type": "SpriteRenderer" }] },
      { "name": "Filling", "components": [{ "type": "SpriteRenderer" }] } ] }
]})";
}  // namespace

TEST(Display, MachineConeShowsTheVariantAndTheFlavourPoured) {
    struct Case {
        int variant, flavour;
        const char *cone, *filling;  // top and back always agree
    } cases[] = {
        {2, 3, "blue", "blue"},
        {1, 1, "red", "red"},
        {0, 3, "none", "blue"},  // no base chosen: the cone is left as it is
        {4, 3, "none", "blue"},  // beyond the three variants
        {2, 0, "blue", "none"},  // nothing poured yet
        {2, 4, "blue", "none"},  // beyond the three flavours
        {-1, 1000000, "none", "none"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("variant " + std::to_string(c.variant) + ", flavour " + std::to_string(c.flavour));
        Treat r(kMachineCone);
        Cone_Seelction::coneCube_value = c.variant;
        Layer_active::layer_value = c.flavour;
        r.show("Cone");
        EXPECT_EQ(r.sprite("Cone/Top"), c.cone);
        EXPECT_EQ(r.sprite("Cone/Back"), c.cone);
        EXPECT_EQ(r.sprite("Cone/Filling"), c.filling);
        EXPECT_TRUE(Log::game().empty());
    }
}

TEST(Display, MachineConeActsOnceAtItsStartAndNotWithoutTopPictures) {
    Treat r(kMachineCone);
    Cone_Seelction::coneCube_value = 2;
    Layer_active::layer_value = 3;
    r.show("Cone");
    Cone_Seelction::coneCube_value = 1;  // later changes are not followed
    Layer_active::layer_value = 1;
    r.w.obj("Cone")->setActive(false);
    r.show("Cone");
    EXPECT_EQ(r.sprite("Cone/Top"), "blue");
    EXPECT_EQ(r.sprite("Cone/Filling"), "blue");

    Treat bare(R"({ "objects": [
      { "name": "Cone", "active": false, "components": [
          { "type": "ConeMachine_Active", "topbg": "Cone/Top", "backbg": "Cone/Top", "scopebg": "Cone/Top",
            "top": [], "back": ["blue"], "scope": ["blue"] } ],
        "children": [{ "name": "Top", "components": [{ "type": "SpriteRenderer" }] }] }
    ]})");
    Cone_Seelction::coneCube_value = 1;
    Layer_active::layer_value = 1;
    bare.show("Cone");
    EXPECT_EQ(bare.sprite("Cone/Top"), "none");
}

// The two finished-cup displays (of the cup machine and of the scoop cup) show exactly the
// cup of the chosen variant once first shown, none before, and none (and no log line) for a
// value that names no cup.
struct CupDisplayCase {
    const char* type;
    const char* field;
};
class CupDisplay : public ::testing::TestWithParam<CupDisplayCase> {};
void PrintTo(const CupDisplayCase& c, std::ostream* os) { *os << c.type; }

TEST_P(CupDisplay, ShowsOnlyTheCupOfTheVariantWhenFirstShown) {
    std::string cups = std::string(R"({ "objects": [
      { "name": "Treat", "active": false, "components": [
          { "type": ")") + GetParam().type + R"(", ")" + GetParam().field + R"(": ["Treat/C1", "Treat/C2", "Treat/C3", "Treat/C4"] } ],
        "children": [
          { "name": "C1", "active": false, "components": [{ "type": "SpriteRenderer", "sprite": "red" }] },
          { "name": "C2", "active": false, "components": [{ "type": "SpriteRenderer", "sprite": "red" }] },
          { "name": "C3", "active": false, "components": [{ "type": "SpriteRenderer", "sprite": "red" }] },
          { "name": "C4", "active": false, "components": [{ "type": "SpriteRenderer", "sprite": "red" }] } ] }
    ]})";
    for (int variant : {1, 2, 3, 4, 0, 5, -3}) {
        SCOPED_TRACE("variant " + std::to_string(variant));
        Treat r(cups.c_str());
        Cone_Seelction::coneCube_value = variant;
        r.w.step();
        for (int k = 1; k <= 4; ++k) EXPECT_FALSE(r.w.obj("Treat/C" + std::to_string(k))->activeSelf()) << "cup " << k;
        r.show("Treat");
        for (int k = 1; k <= 4; ++k) EXPECT_EQ(r.w.shown("Treat/C" + std::to_string(k)), k == variant) << "cup " << k;
        EXPECT_TRUE(Log::game().empty());
    }
}

INSTANTIATE_TEST_SUITE_P(Cups, CupDisplay,
                         ::testing::Values(CupDisplayCase{"Machine_CupActive", "cupmachine"}, CupDisplayCase{"Cup_CubeActive", "cupcube"}),
                         [](const ::testing::TestParamInfo<CupDisplayCase>& p) { return std::string(p.param.type); });

TEST(Display, SlushShowsTheFlavourPoured) {
    const char* slush = R"({ "objects": [
      { "name": "Glass", "active": false, "components": [
          { "type": "Slush_Active", "oldslush": "Glass/Slush", "newslush": ["red", "red", "blue"] } ],
        "children": [{ "name": "Slush", "components": [{ "type": "SpriteRenderer" }] }] }
    ]})";
    struct Case {
        int flavour;
        const char* shown;
    } cases[] = {{3, "blue"}, {1, "red"}, {0, "none"}, {4, "none"}};
    for (const Case& c : cases) {
        SCOPED_TRACE("flavour " + std::to_string(c.flavour));
        Treat r(slush);
        Layer_active::layer_value = c.flavour;
        r.show("Glass");
        EXPECT_EQ(r.sprite("Glass/Slush"), c.shown);
        EXPECT_TRUE(Log::game().empty());
    }
}

TEST(Display, CupLayersComeFromTheScoopsWhenAScoopWasPressedElseFromTheMachine) {
    // Three pictures, each with its own array: red, blue, red... so the expected colour of a
    // layer tells which flavour value it was given.
    const char* cup = R"({ "objects": [
      { "name": "Cup", "active": false, "components": [
          { "type": "Further_Scope", "scopebg1": "Cup/L1", "scopebg2": "Cup/L2", "scopebg3": "Cup/L3",
            "scope1": ["red", "blue"], "scope2": ["red", "blue"], "scope3": ["red", "blue"] } ],
        "children": [
          { "name": "L1", "components": [{ "type": "SpriteRenderer" }] },
          { "name": "L2", "components": [{ "type": "SpriteRenderer" }] },
          { "name": "L3", "components": [{ "type": "SpriteRenderer" }] } ] }
    ]})";
    struct Case {
        bool isScope;
        int machine[3], cupcube[3];
        const char* shown[3];
    } cases[] = {
        {false, {1, 2, 1}, {2, 1, 2}, {"red", "blue", "red"}},    // the machine cup
        {true, {1, 2, 1}, {2, 1, 2}, {"blue", "red", "blue"}},    // the scoop cup
        {false, {2, 0, 3}, {1, 1, 1}, {"blue", "none", "none"}},  // a layer not filled, one beyond
        {true, {1, 1, 1}, {0, 2, 7}, {"none", "blue", "none"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.isScope ? "scoops" : "machine") + " " + c.shown[0] + c.shown[1] + c.shown[2]);
        Treat r(cup);
        MOuse_Down::isScope = c.isScope;
        Cup_Fill::machine1 = c.machine[0];
        Cup_Fill::machine2 = c.machine[1];
        Cup_Fill::machine3 = c.machine[2];
        Scope_Adjustcup::cupcube1 = c.cupcube[0];
        Scope_Adjustcup::cupcube2 = c.cupcube[1];
        Scope_Adjustcup::cupcube3 = c.cupcube[2];
        r.show("Cup");
        EXPECT_EQ(r.sprite("Cup/L1"), c.shown[0]);
        EXPECT_EQ(r.sprite("Cup/L2"), c.shown[1]);
        EXPECT_EQ(r.sprite("Cup/L3"), c.shown[2]);
        EXPECT_TRUE(Log::game().empty());
    }
}
