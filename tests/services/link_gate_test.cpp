// Every link that leaves the game from the main menu, with the parental gate off (it opens at
// once) and on (it opens only after the grown-up's right answer): more games, Rate, the note
// to us, the privacy policy, and a tap on an advert shown over the menu.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/core/settings.h"
#include "platform/outside/ad_network.h"
#include "platform/outside/ad_screen.h"
#include "platform/outside/links.h"
#include "platform/outside/parental_gate.h"
#include "ad_run.h"
#include "support/test_world.h"

namespace {
struct LinkOut {
    const char* name;
    bool agreed;                              // the consent answered at an earlier start
    std::function<void(TestWorld&)> leave;    // what the player does
    std::function<std::string()> link;        // where it leads
};
void PrintTo(const LinkOut& l, std::ostream* os) { *os << l.name; }

const LinkOut kLinks[] = {
    {"MoreGames", true, [](TestWorld& w) { w.tap("Canvas/More"); w.advance(1.1); }, [] { return Settings::get("more_games_link"); }},
    {"Rate", true, [](TestWorld& w) { w.tap("Canvas/Rate"); w.tap("Canvas/rateus/Panel/Rate"); }, [] { return Settings::get("store_link"); }},
    {"Feedback", true, [](TestWorld& w) { w.tap("Canvas/Rate"); w.tap("Canvas/rateus/Panel/Feedback"); },
     [] { return "mailto:" + Settings::get("feedback_address") + "?subject=Deficiencies%20in%20Plimbo&body=Hello%21%20Following%20is%20what%20I%20think%20can%20improve%20the%20game%20%0a"; }},
    {"PrivacyPolicy", false, [](TestWorld& w) { w.tap("Canvas/PrivacyMenu/Panel/Policy"); }, [] { return Settings::get("privacy_policy_link"); }},
    {"Advert", false,
     [](TestWorld& w) {
         w.tap("Canvas/PrivacyMenu/Panel/Agree");
         w.advance(1.1);  // the interstitial of the answer, loaded at once by the test network
         Vec2 p;
         ASSERT_TRUE(AdService::of(w.world()).point("interstitial", p));
         w.tapAt(p);
     },
     [] { return std::string("https://example.org/test-advert"); }},
};

class LinkGate : public ::testing::TestWithParam<LinkOut> {
protected:
    std::unique_ptr<AdRun> run;
    TestWorld* w = nullptr;
    void open(bool gate) {
        const LinkOut& l = GetParam();
        run = std::make_unique<AdRun>(l.agreed ? std::optional<int>(1) : std::nullopt);
        w = &run->w;
        run->primary->setMode(TestAdNetwork::Mode::Fill);
        Settings::set("parental_gate", gate ? "on" : "off");
        w->step();
        l.leave(*w);
        w->step();
    }
};
}  // namespace

TEST_P(LinkGate, WithTheGateOffTheLinkOpensAtOnce) {
    open(false);
    EXPECT_FALSE(ParentalGate::showing());
    EXPECT_EQ(Links::opened(), std::vector<std::string>{GetParam().link()});
}

TEST_P(LinkGate, WithTheGateOnOnlyTheRightAnswerOpensIt) {
    open(true);
    ASSERT_TRUE(ParentalGate::showing());
    EXPECT_TRUE(Links::opened().empty());
    int right = 1;
    while (ParentalGate::choice(right) != ParentalGate::answer()) ++right;
    w->tap("ParentalGate/Panel/Answer" + std::to_string(right));
    EXPECT_EQ(Links::opened(), std::vector<std::string>{GetParam().link()});
    w->step();
    EXPECT_FALSE(ParentalGate::showing());
}

TEST_P(LinkGate, WithTheGateOnAWrongAnswerOpensNothing) {
    open(true);
    ASSERT_TRUE(ParentalGate::showing());
    int wrong = 1;
    while (ParentalGate::choice(wrong) == ParentalGate::answer()) ++wrong;
    w->tap("ParentalGate/Panel/Answer" + std::to_string(wrong));
    w->step();
    EXPECT_FALSE(ParentalGate::showing());
    EXPECT_TRUE(Links::opened().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryLinkOut, LinkGate, ::testing::ValuesIn(kLinks), [](const auto& info) { return std::string(info.param.name); });
