// The consent panel for parents on the shipped main menu, start after start on one data
// folder: what it shows, what it stores, when the ad manager starts and what its first
// requests ask for; no ad network hears from the game before the answer.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <unistd.h>

#include "platform/core/settings.h"
#include "platform/os/prefs.h"
#include "platform/outside/ad_network.h"
#include "platform/outside/ad_screen.h"
#include "platform/outside/links.h"
#include "platform/outside/parental_gate.h"
#include "services/AdManager.h"
#include "services/GDPRManager.h"
#include "ad_run.h"
#include "shell/shell_support.h"
#include "support/test_world.h"

namespace {
// Starts of the game one after the other on one data folder, each a run of the menu on test
// ad networks.
struct Consent : ::testing::Test {
    std::string data = (std::filesystem::temp_directory_path() / ("plimbo-consent-" + std::to_string(::getpid()))).string();
    std::unique_ptr<AdRun> run;

    void SetUp() override { fresh(); }
    void TearDown() override {
        run.reset();
        std::filesystem::remove_all(data);
    }
    void fresh() {
        run.reset();
        std::filesystem::remove_all(data);
        std::filesystem::create_directories(data);
    }
    void startGame() {
        run.reset();
        run = std::make_unique<AdRun>(std::nullopt, 1080, 1920, data);
        run->w.step();
    }
    TestWorld& w() { return run->w; }
    // From now on every load is answered at once with an advert.
    void adsFill() {
        run->primary->setMode(TestAdNetwork::Mode::Fill);
        run->second->setMode(TestAdNetwork::Mode::Fill);
    }
    bool asking() { return w().shown("Canvas/PrivacyMenu"); }
    // Agree, and the grown-up's right answer on the gate that it asks first.
    void agree() {
        w().tap("Canvas/PrivacyMenu/Panel/Agree");
        w().answerGate(true);
    }
    bool adsOn() { return w().comp<AdManager>("AdManager")->enabled(); }
    bool networksContacted() {
        return run->primary->initializations() || run->second->initializations() || !run->primary->requests().empty() ||
               !run->second->requests().empty();
    }
    AdService::Showing onScreen() { return run->ads().showing(); }
    // The banner, interstitial and rewarded video of the start-up asked for non-personalised
    // ads (npa), or none of them did.
    void expectRequests(bool npa) {
        auto requests = run->primary->requests();
        ASSERT_EQ(requests.size(), 3u);
        for (auto& r : requests) {
            const std::string* v = r.request.extra("npa");
            if (npa) {
                ASSERT_NE(v, nullptr) << adFormatName(r.format);
                EXPECT_EQ(*v, "1");
            } else {
                EXPECT_EQ(v, nullptr) << adFormatName(r.format);
            }
        }
    }
};
}  // namespace

TEST_F(Consent, AFirstStartAsksHidesPlayAndContactsNoNetworkUntilTheAnswer) {
    startGame();
    EXPECT_TRUE(asking());
    EXPECT_FALSE(w().shown("Canvas/Play"));
    EXPECT_FALSE(adsOn());
    // The panel covers the menu: nothing below it takes a press.
    w().tap("Canvas/More");
    w().tap("Canvas/Rate");
    w().advance(5.0);
    EXPECT_FALSE(w().shown("Canvas/rateus"));
    EXPECT_TRUE(Links::opened().empty());
    EXPECT_FALSE(networksContacted());
    EXPECT_FALSE(Prefs::has("agreedprivacy"));
}

TEST_F(Consent, TheAnswerIsStoredStartsTheAdsShowsPlayAndTriesAnInterstitialASecondLater) {
    struct Case {
        const char* button;
        int stored;
        bool npa;
    } cases[] = {{"Agree", 1, false}, {"Decline", 0, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        fresh();
        startGame();
        adsFill();
        if (c.stored == 1) agree();
        else w().tap(std::string("Canvas/PrivacyMenu/Panel/") + c.button);
        EXPECT_TRUE(Prefs::has("agreedprivacy"));
        EXPECT_EQ(Prefs::getInt("agreedprivacy"), c.stored);
        EXPECT_FALSE(asking());
        EXPECT_TRUE(w().shown("Canvas/Play"));
        EXPECT_TRUE(adsOn());
        EXPECT_EQ(run->primary->initializations(), 1);
        EXPECT_EQ(run->second->initializations(), 1);
        expectRequests(c.npa);
        w().advance(0.9);
        EXPECT_EQ(onScreen(), AdService::Showing::Nothing);
        w().advance(0.2);
        EXPECT_EQ(onScreen(), AdService::Showing::Interstitial);
    }
}

// Agree lets adverts be chosen for the player: the grown-ups' gate asks first, and until its
// right answer nothing is stored, the panel stays and no network hears from the game; a
// wrong answer or the close button leave it so. Decline never asks. With the gate off, Agree
// is taken at once.
TEST_F(Consent, AgreeAsksTheGrownUpsGateFirstDeclineNever) {
    startGame();
    w().tap("Canvas/PrivacyMenu/Panel/Agree");
    ASSERT_TRUE(ParentalGate::showing());
    w().answerGate(false);
    w().tap("ParentalGate/Panel/Close");
    w().advance(2);
    EXPECT_FALSE(ParentalGate::showing());
    EXPECT_FALSE(Prefs::has("agreedprivacy"));
    EXPECT_TRUE(asking());
    EXPECT_FALSE(w().shown("Canvas/Play"));
    EXPECT_FALSE(networksContacted());
    agree();
    EXPECT_FALSE(ParentalGate::showing());
    EXPECT_EQ(Prefs::getInt("agreedprivacy"), 1);
    EXPECT_FALSE(asking());
    EXPECT_TRUE(adsOn());

    fresh();
    startGame();
    w().tap("Canvas/PrivacyMenu/Panel/Decline");
    EXPECT_FALSE(ParentalGate::showing());
    EXPECT_TRUE(Prefs::has("agreedprivacy"));
    EXPECT_FALSE(asking());

    fresh();
    startGame();
    Settings::set("parental_gate", "off");
    w().tap("Canvas/PrivacyMenu/Panel/Agree");
    EXPECT_FALSE(ParentalGate::showing());
    EXPECT_EQ(Prefs::getInt("agreedprivacy"), 1);
}

TEST_F(Consent, NoInterstitialWhenNoneHasLoadedWithinTheSecond) {
    startGame();
    agree();
    w().advance(1.5);
    EXPECT_EQ(onScreen(), AdService::Showing::Nothing);
    run->primary->fillAll();  // loaded too late: this answer shows nothing more
    w().advance(2.0);
    EXPECT_EQ(onScreen(), AdService::Showing::Nothing);
}

TEST_F(Consent, AfterAgreeTheNextStartAsksNothingAndStartsTheAdsAtOnceWithoutAnInterstitial) {
    startGame();
    agree();
    startGame();
    EXPECT_FALSE(asking());
    EXPECT_TRUE(w().shown("Canvas/Play"));
    EXPECT_TRUE(adsOn());
    expectRequests(false);
    run->primary->fillAll();  // an interstitial ready at once
    w().advance(3.0);
    EXPECT_EQ(onScreen(), AdService::Showing::Nothing);
}

TEST_F(Consent, AfterDeclineTheNextStartAsksAgain) {
    startGame();
    w().tap("Canvas/PrivacyMenu/Panel/Decline");
    startGame();
    EXPECT_TRUE(asking());
    EXPECT_FALSE(w().shown("Canvas/Play"));
    EXPECT_FALSE(adsOn());
    EXPECT_FALSE(networksContacted());
}

TEST_F(Consent, BackOnTheMenuInTheSameRunNothingIsAskedOrStartedAgain) {
    startGame();
    w().tap("Canvas/PrivacyMenu/Panel/Decline");
    w().advance(1.5);
    auto requestsBefore = run->primary->requests().size();
    w().tap("Canvas/Play");
    w().advance(1.1);
    ASSERT_EQ(w().scene(), "Selction");
    w().tap("Canvas/Home");
    w().advance(1.1);
    ASSERT_EQ(w().scene(), "Main_Page");
    w().step();
    EXPECT_FALSE(asking());
    EXPECT_TRUE(w().shown("Canvas/Play"));
    EXPECT_EQ(run->primary->initializations(), 1);
    EXPECT_EQ(run->primary->count(AdFormat::Banner), 1u);
    EXPECT_EQ(run->primary->requests().size(), requestsBefore);
    EXPECT_EQ(w().comp<GDPRManager>("GDPR"), GDPRManager::Instance());
}

TEST_F(Consent, ThePolicyLinkOnlyOpensThePolicyAndTheQuestionStays) {
    startGame();
    w().tap("Canvas/PrivacyMenu/Panel/Policy");
    EXPECT_TRUE(Links::opened().empty());
    w().answerGate(true);
    ASSERT_EQ(Links::opened().size(), 1u);
    EXPECT_EQ(Links::opened()[0], Settings::get("privacy_policy_link"));
    EXPECT_TRUE(asking());
    EXPECT_FALSE(w().shown("Canvas/Play"));
    EXPECT_FALSE(Prefs::has("agreedprivacy"));
    EXPECT_FALSE(networksContacted());
}

// A menu without the ad manager (a broken scene): the question is still asked and answered,
// Play comes back, and the missing manager is logged instead of stopping the menu.
TEST(ConsentWithoutAdManager, TheAnswerIsStoredAndPlayComesBackWithTheFaultLogged) {
    StandInAssets assets{{"Kitchen"}};
    TestWorld w{assets.dir()};
    w.load("Kitchen");
    w.fixture(R"({ "objects": [
        { "name": "Canvas", "components": [{ "type": "Canvas" }], "children": [
          { "name": "Play", "rect": { "anchor": [0.5, 0.5], "size": [200, 200] }, "components": [{ "type": "Image" }] },
          { "name": "Question", "active": false, "rect": { "anchor": [0.5, 0.5], "size": [600, 600] }, "components": [{ "type": "Image" }] } ] },
        { "name": "Menu", "components": [{ "type": "Main_Menu", "playbutton": "Canvas/Play" }] },
        { "name": "GDPR", "components": [{ "type": "GDPRManager", "PrivacyMenu": "Canvas/Question" }] } ] })");
    w.step();
    EXPECT_TRUE(w.shown("Canvas/Question"));
    EXPECT_FALSE(w.shown("Canvas/Play"));
    w.comp<GDPRManager>("GDPR")->agreetoPrivacy();
    w.answerGate(true);
    EXPECT_EQ(Prefs::getInt("agreedprivacy"), 1);
    EXPECT_TRUE(w.shown("Canvas/Play"));
    EXPECT_FALSE(w.shown("Canvas/Question"));
    EXPECT_EQ(errorsMentioning("no AdManager"), 1);
    w.advance(1.5);  // the interstitial's turn finds no ad manager either, quietly
    EXPECT_EQ(w.scene(), "Kitchen");
}
