// Topping replacement on a small fixture: a look goes onto the first shown target of its
// group, and a look of every one of the five groups brings Restart, Selection and the
// fireworks, again on every later look.
#include <gtest/gtest.h>

#include <string>

#include "decoration/Replace.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/render/particle_effect.h"
#include "platform/scene/sprite_renderer.h"
#include "support/test_world.h"

namespace {
// Group 1 has seven targets (the first six count); the other groups one target each, on the
// shown treat. Target pictures start with no sprite; looks are [red, blue].
std::string fixture(const char* group1Active) {
    // Both strings grow in one loop: each pass adds an object named "G1T1" to "G1T7" and the same
    // name, quoted, to the target list, so the two can't drift apart.
    std::string targets, objects;
    for (int i = 1; i <= 7; ++i) {
        // The text must hold at least seven characters, one for each target; "0110000" shows G1T2
        // and G1T3 only.
        bool on = group1Active[i - 1] == '1';
        objects += std::string(R"({ "name": "G1T)") + std::to_string(i) + R"(", "active": )" + (on ? "true" : "false") +
                   R"(, "components": [{ "type": "SpriteRenderer" }] },)";
        targets += std::string(i > 1 ? ", " : "") + "\"G1T" + std::to_string(i) + "\"";
    }
    // Group 1 opens the list of fields without a comma; the loop below puts one before each
    // further group, and the object text above can end in commas because the Toppings object
    // follows it.
    std::string groups = R"("oldsprite1": [)" + targets + R"(], "sprite1": ["red", "blue"])";
    for (int g = 2; g <= 5; ++g) {
        objects += R"({ "name": "G)" + std::to_string(g) + R"(", "components": [{ "type": "SpriteRenderer" }] },)";
        groups += ", \"oldsprite" + std::to_string(g) + "\": [\"G" + std::to_string(g) + "\"], \"sprite" +
                  std::to_string(g) + "\": [\"red\", \"blue\"]";
    }
    // Restart and Selection start hidden, so seeing them later proves that the component showed
    // them.
    return R"({ "objects": [
      { "name": "BtnSoundManager", "components": [
          { "type": "AudioSource" }, { "type": "BtnSoundManager", "_BtnSoundList": ["beep"] } ] },
      { "name": "fireworks", "components": [{ "type": "ParticleEffect" }] },
      { "name": "Restart", "active": false }, { "name": "Selection", "active": false },)" +
           objects + R"(
      { "name": "Toppings", "components": [{ "type": "Replace", )" + groups +
           R"(, "restartbtn": "Restart", "selectionbtn": "Selection" }] }
    ]})";
}

struct Toppings {
    TestWorld w{fixtureAssets(), 540, 960};
    explicit Toppings(const char* group1Active = "1111111") {
        w.load("One");
        // The flags are static and outlive a test. Setting them all before the fixture loads makes
        // sure that a flag found cleared was cleared by the start, not left so by chance.
        Replace::isone = Replace::istwo = Replace::isthree = Replace::isfoure = Replace::isfive = true;
        w.fixture(fixture(group1Active));
        // Cleared after loading, so the log and the play counts hold only what the presses cause.
        Log::clear();
        Audio::clearPlayed();
    }
    Replace& r() { return *w.comp<Replace>("Toppings"); }
    // Looks count from 1: 1 is red and 2 is blue. A group outside 1 to 5 presses nothing.
    void press(int group, int look) {
        switch (group) {
            case 1: r().Sptite1_fun(look); break;
            case 2: r().Sptite2_fun(look); break;
            case 3: r().Sptite3_fun(look); break;
            case 4: r().Sptite4_fun(look); break;
            case 5: r().Sptite5_fun(look); break;
        }
    }
    // The two buttons must agree, so one answer stands for both; if they differ, the calling test
    // fails here even when its own check passes.
    bool rewardShown() const {
        EXPECT_EQ(w.shown("Restart"), w.shown("Selection"));
        return w.shown("Restart");
    }
    int fireworks() const { return w.comp<ParticleEffect>("fireworks")->playCount(); }
    // "none" covers both a missing renderer and one without a sprite, so a misspelt path looks
    // like an untouched target.
    std::string sprite(const std::string& path) const {
        auto* s = w.comp<SpriteRenderer>(path);
        return s && s->sprite ? s->sprite->name : "none";
    }
};
}  // namespace

TEST(Toppings, TheFlagsStartClearedWhenTheSceneStarts) {
    Toppings t;
    EXPECT_FALSE(Replace::isone || Replace::istwo || Replace::isthree || Replace::isfoure || Replace::isfive);
    EXPECT_FALSE(t.rewardShown());
}

TEST(Toppings, FiveLooksOfOneGroupAreNotFiveGroups) {
    Toppings t;
    // Five presses, as many as there are groups: a component that counted presses instead of
    // groups would show the reward here.
    for (int look : {1, 2, 1, 2, 1}) t.press(1, look);
    EXPECT_TRUE(Replace::isone);
    EXPECT_FALSE(t.rewardShown());
    EXPECT_EQ(t.fireworks(), 0);
    EXPECT_EQ(Audio::playCount("beep"), 5);
}

TEST(Toppings, OneLookOfEachGroupInAnyOrderShowsTheRewardOnTheFifthGroup) {
    // The orders end on groups 5, 2 and 3, so no single group is the one that triggers the reward.
    for (const auto& order : {std::string("12345"), std::string("53142"), std::string("24513")}) {
        SCOPED_TRACE(order);
        Toppings t;
        for (std::size_t k = 0; k < order.size(); ++k) {
            t.press(order[k] - '0', 2);
            EXPECT_EQ(t.rewardShown(), k == 4) << "after press " << k + 1;
            EXPECT_EQ(t.fireworks(), k == 4 ? 1 : 0);
        }
        // Group 1 is left out because its targets have names of their own, G1T1 to G1T7.
        for (int g = 2; g <= 5; ++g) EXPECT_EQ(t.sprite("G" + std::to_string(g)), "blue");
    }
}

TEST(Toppings, TheFireworksPlayAgainOnEveryLookAfterTheSetIsComplete) {
    Toppings t;
    for (int g = 1; g <= 5; ++g) t.press(g, 1);
    // The base for the count below: one play for completing the set and three for the later looks
    // make four.
    ASSERT_EQ(t.fireworks(), 1);
    t.press(3, 2);
    t.press(3, 1);
    t.press(1, 2);
    EXPECT_EQ(t.fireworks(), 4);
    EXPECT_TRUE(t.rewardShown());
}

TEST(Toppings, APressCountsEvenWhenNoTargetOfItsGroupIsShown) {
    Toppings t("0000000");
    for (int g = 2; g <= 5; ++g) t.press(g, 1);
    t.press(1, 2);  // completes the set although nothing carries topping 1
    EXPECT_TRUE(Replace::isone);
    EXPECT_TRUE(t.rewardShown());
    EXPECT_EQ(t.fireworks(), 1);
    for (int i = 1; i <= 7; ++i) EXPECT_EQ(t.sprite("G1T" + std::to_string(i)), "none");
}

TEST(Toppings, OnlyTheFirstShownTargetOfTheFirstSixTakesTheLook) {
    struct Case {
        const char* active;  // targets 1..7 shown (1) or hidden (0)
        const char* changed;
    } cases[] = {
        {"1111111", "1000000"},
        {"0110000", "0100000"},
        {"0000011", "0000010"},
        {"0000001", "0000000"},  // the seventh target is never looked at
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.active);
        Toppings t(c.active);
        t.press(1, 2);
        std::string changed;
        // Builds a text in the form of the cases: look 2 with "0110000" turns only G1T2 blue,
        // which gives "0100000".
        for (int i = 1; i <= 7; ++i) changed += t.sprite("G1T" + std::to_string(i)) == "blue" ? '1' : '0';
        EXPECT_EQ(changed, c.changed);
    }
}

TEST(Toppings, ALookNumberOutsideTheLooksLeavesThePictureButCounts) {
    Toppings t;
    // 3 is one past the two looks and 0 is one below the first, so both ends of the range are
    // tried.
    t.press(2, 3);
    t.press(2, 0);
    EXPECT_EQ(t.sprite("G2"), "none");
    EXPECT_TRUE(Replace::istwo);
    EXPECT_TRUE(Log::game().empty());
}
