// Every way out of the game from the main menu, with the parental gate off (the link opens at
// once) and on (it opens only after the grown-up's right answer; a wrong one opens nothing):
// more games, Rate, the note to us, the privacy policy, and a tap on a banner, an
// interstitial or a rewarded video shown over the menu.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>

#include "platform/core/settings.h"
#include "platform/gui/text.h"
#include "platform/outside/ad_network.h"
#include "platform/outside/ad_screen.h"
#include "platform/outside/links.h"
#include "platform/outside/parental_gate.h"
#include "services/AdManager.h"
#include "ad_run.h"
#include "support/test_world.h"

namespace {
struct LinkOut {
    const char* name;
    bool agreed;                              // the consent answered at an earlier start
    std::function<void(TestWorld&)> leave;    // what the player does
    std::function<std::string()> link;        // where it leads
    std::optional<AdFormat> advert = {};      // or: an advert of this kind, shown and tapped
};
void PrintTo(const LinkOut& l, std::ostream* os) { *os << l.name; }

const LinkOut kLinks[] = {
    {"MoreGames", true, [](TestWorld& w) { w.tap("Canvas/More"); w.advance(1.1); }, [] { return Settings::get("more_games_link"); }},
    {"Rate", true, [](TestWorld& w) { w.tap("Canvas/Rate"); w.tap("Canvas/rateus/Panel/Rate"); }, [] { return Settings::get("store_link"); }},
    {"Feedback", true, [](TestWorld& w) { w.tap("Canvas/Rate"); w.tap("Canvas/rateus/Panel/Feedback"); },
     [] { return "mailto:" + Settings::get("feedback_address") + "?subject=Deficiencies%20in%20Plimbo&body=Hello%21%20Following%20is%20what%20I%20think%20can%20improve%20the%20game%20%0a"; }},
    {"PrivacyPolicy", false, [](TestWorld& w) { w.tap("Canvas/PrivacyMenu/Panel/Policy"); }, [] { return Settings::get("privacy_policy_link"); }},
    {"Banner", true, [](TestWorld&) {}, [] { return std::string("https://example.org/test-advert"); }, AdFormat::Banner},
    {"Interstitial", true, [](TestWorld&) {}, [] { return std::string("https://example.org/test-advert"); }, AdFormat::Interstitial},
    {"Video", true, [](TestWorld&) {}, [] { return std::string("https://example.org/test-advert"); }, AdFormat::Rewarded},
};

class LinkGate : public ::testing::TestWithParam<LinkOut> {
protected:
    std::unique_ptr<AdRun> run;
    TestWorld* w = nullptr;
    void open(bool gate) {
        const LinkOut& l = GetParam();
        run = std::make_unique<AdRun>(l.agreed ? std::optional<int>(1) : std::nullopt);
        w = &run->w;
        Settings::set("parental_gate", gate ? "on" : "off");
        w->step();
        l.leave(*w);
        if (l.advert) {
            if (*l.advert != AdFormat::Banner) run->fill(*run->primary, AdFormat::Banner);
            run->fill(*run->primary, *l.advert);
            if (*l.advert == AdFormat::Interstitial) run->manager()->ShowInterstitiol();
            if (*l.advert == AdFormat::Rewarded) run->manager()->ShowRewardedVedio(nullptr, 0);
            w->step();
            Vec2 p;
            const char* part = *l.advert == AdFormat::Banner ? "banner" : *l.advert == AdFormat::Interstitial ? "interstitial" : "video";
            ASSERT_TRUE(run->ads().point(part, p)) << part;
            w->tapAt(p);
        }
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
    w->advance(2);
    EXPECT_TRUE(Links::opened().empty());
    w->answerGate(true);
    EXPECT_EQ(Links::opened(), std::vector<std::string>{GetParam().link()});
    w->step();
    EXPECT_FALSE(ParentalGate::showing());
}

TEST_P(LinkGate, WithTheGateOnAWrongAnswerOpensNothing) {
    open(true);
    ASSERT_TRUE(ParentalGate::showing());
    w->answerGate(false);
    w->step();
    EXPECT_TRUE(ParentalGate::showing()) << "a new number asked";
    EXPECT_TRUE(Links::opened().empty());
    w->tap("ParentalGate/Panel/Close");
    w->step();
    EXPECT_FALSE(ParentalGate::showing());
    w->advance(2);
    EXPECT_TRUE(Links::opened().empty());
}

INSTANTIATE_TEST_SUITE_P(EveryLinkOut, LinkGate, ::testing::ValuesIn(kLinks), [](const auto& info) { return std::string(info.param.name); });

// An interstitial holds the game's time while it is up; the gate's wait over it counts down
// all the same, and the right answer after it opens the advert's page.
TEST(LinkGateOverAnAdvert, TheWaitCountsDownWhileTheAdvertHoldsTheGame) {
    AdRun run(1);
    run.w.step();
    run.fill(*run.primary, AdFormat::Interstitial);
    run.manager()->ShowInterstitiol();
    run.w.step();
    Vec2 p;
    ASSERT_TRUE(run.ads().point("interstitial", p));
    run.w.tapAt(p);
    ASSERT_TRUE(ParentalGate::showing());
    for (int i = 0; i < ParentalGate::kWrongBeforeWait; ++i) run.w.answerGate(false);
    const double gameTime = run.w.world().time();
    ASSERT_GT(ParentalGate::waitLeft(), 9.5);
    run.w.advance(5);
    EXPECT_EQ(run.w.comp<Text>("ParentalGate/Panel/Words")->text, "Try again in 5");
    run.w.advance(5.2);
    EXPECT_EQ(run.w.world().time(), gameTime) << "the advert no longer holds the game";
    EXPECT_EQ(ParentalGate::waitLeft(), 0);
    run.w.answerGate(true);
    EXPECT_EQ(Links::opened(), std::vector<std::string>{"https://example.org/test-advert"});
}
