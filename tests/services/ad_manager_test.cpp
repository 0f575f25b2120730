// The ad manager against test networks: its registration and its one start-up, the consent
// that every request follows, interstitials, rewarded videos on either network and the
// unlock they lead to, and the banner's events.
#include <gtest/gtest.h>

#include <thread>

#include "ad_run.h"
#include "platform/core/log.h"
#include "platform/outside/links.h"
#include "platform/scene/clock.h"
#include "services/Show_Interstitial.h"
#include "shell/GameManager.h"

namespace {
// A request without the "npa" extra yields a null pointer and is not counted, and neither is one
// whose value is something other than "1".
int requestsWithNpa(const TestAdNetwork& n) {
    int k = 0;
    for (auto& r : n.requests())
        if (const std::string* v = r.request.extra("npa"); v && *v == "1") ++k;
    return k;
}

// A run with the ads already started and one locked item in the scene. The overlay index is the
// position of the lock's overlay among the item's children, and the same number is what the tests
// pass to ShowRewardedVedio.
struct LockedRun : AdRun {
    GameObject* item = nullptr;
    explicit LockedRun(int overlay, const std::string& name = "Sprinkles", const std::string& parent = "Toppings") {
        // The start-up sends the first requests, so a test can fill or fail them as soon as the
        // constructor returns.
        startAds();
        w.fixture(lockedItem(name, parent, overlay));
        item = w.obj("ItemCanvas/" + parent + "/" + name);
    }
    GameObject* overlayOf(int k) const { return item->child(k); }
    // Unlocked means four things together: the item's own button is on, while the overlay's
    // button, its image and the icon image on its first child are off.
    bool unlockedAt(int k) const {
        GameObject* ov = overlayOf(k);
        return item->get<Button>()->enabled() && !ov->get<Button>()->enabled() && !ov->get<Image>()->enabled() &&
               !ov->child(0)->get<Image>()->enabled();
    }
    // This is not the negation of unlockedAt: all four parts must still be in their locked state,
    // so a half-finished unlock fails both checks.
    bool untouched(int k) const {
        GameObject* ov = overlayOf(k);
        return !item->get<Button>()->enabled() && ov->get<Button>()->enabled() && ov->get<Image>()->enabled() &&
               ov->child(0)->get<Image>()->enabled();
    }
};
}  // namespace

TEST(AdManager, RegistersWhileSwitchedOffAndContactsNoNetworkUntilSwitchedOn) {
    AdRun run;
    ASSERT_NE(run.manager(), nullptr);
    EXPECT_FALSE(run.manager()->enabled());
    EXPECT_EQ(run.manager()->gameObject(), run.w.world().find("AdManager"));
    EXPECT_TRUE(run.manager()->gameObject()->kept());
    // Three seconds with the manager switched off show that no delayed start-up reaches a network
    // either.
    run.w.advance(3);
    EXPECT_EQ(run.primary->initializations() + run.second->initializations(), 0);
    EXPECT_TRUE(run.primary->requests().empty());
    EXPECT_TRUE(run.second->requests().empty());

    run.startAds();
    EXPECT_EQ(run.primary->initializedWith(), "plimbo-primary-app");
    EXPECT_EQ(run.second->initializedWith(), "plimbo-secondary-game");
    auto r = run.primary->requests();
    // The order matters to other tests here, which index into this list: banner, interstitial,
    // rewarded. The assertion also keeps the indexing below within the list.
    ASSERT_EQ(r.size(), 3u);
    EXPECT_EQ(r[0].format, AdFormat::Banner);
    EXPECT_EQ(r[0].unit, "plimbo-banner-unit");
    EXPECT_EQ(r[1].format, AdFormat::Interstitial);
    EXPECT_EQ(r[1].unit, "plimbo-interstitial-unit");
    EXPECT_EQ(r[2].format, AdFormat::Rewarded);
    EXPECT_EQ(r[2].unit, "plimbo-rewarded-unit");
    ASSERT_EQ(run.second->requests().size(), 1u);  // the second network loads its placement
    EXPECT_EQ(run.second->requests()[0].unit, "rewardedVideo");
}

TEST(AdManager, StartsOncePerRunThoughTheMenuComesBack) {
    AdRun run(1);  // a player who agreed at an earlier start: the menu asks nothing
    run.startAds();
    AdManager* first = run.manager();
    // Two round trips through the selection scene load the menu twice more, and each load is a
    // chance for a second manager or a second start-up.
    for (int visit = 0; visit < 2; ++visit) {
        run.w.tap("Canvas/Play");
        run.w.advance(1.1);
        ASSERT_EQ(run.w.scene(), "Selction");
        run.w.tap("Canvas/Home");
        run.w.advance(1.1);
        ASSERT_EQ(run.w.scene(), "Main_Page");
        run.w.step();
    }
    // The same pointer after the scene changes means the kept object survived and was not replaced
    // by a new one from the menu.
    EXPECT_EQ(run.manager(), first);
    EXPECT_EQ(run.w.world().find("AdManager")->get<AdManager>(), first);
    EXPECT_TRUE(first->enabled());
    EXPECT_EQ(run.primary->initializations(), 1);
    EXPECT_EQ(run.second->initializations(), 1);
    EXPECT_EQ(run.primary->count(AdFormat::Banner), 1u);
    // A second start-up would subscribe again to this shared object, and one watched video would
    // then be handled twice.
    EXPECT_EQ(AdRewardedVideo::shared().rewarded.subscribers(), 1);
}

// "npa" = "1" on every request unless the player agreed (1).
struct ConsentCase {
    std::optional<int> stored;  // none: never written
    // Whether requests must carry "npa" = "1" for this stored answer.
    bool npa;
};
class AdConsent : public ::testing::TestWithParam<ConsentCase> {};

// Whatever the answer, every request of either network is marked as one for children and
// for adverts rated for everyone: the start-up's three, the second network's placement, and
// the ones that follow a shown interstitial and a pressed lock.
TEST_P(AdConsent, EveryRequestIsForChildrenAndFollowsTheStoredAnswer) {
    AdRun run(GetParam().stored);
    run.startAds();
    ASSERT_EQ(run.primary->requests().size(), 3u);
    EXPECT_EQ(requestsWithNpa(*run.primary), GetParam().npa ? 3 : 0);
    // A loaded interstitial is needed to get a fourth request, because showing it is what asks for
    // the next one.
    run.fill(*run.primary, AdFormat::Interstitial);
    run.manager()->ShowInterstitiol();
    run.tapCloseWhenOffered();
    // No item is needed here: neither network has a rewarded video ready, so none plays and there
    // is nothing to unlock.
    run.manager()->ShowRewardedVedio(nullptr, 0);
    auto primary = run.primary->requests();
    ASSERT_EQ(primary.size(), 4u);  // the rewarded video is still on its way: not asked twice
    EXPECT_EQ(primary[3].format, AdFormat::Interstitial);
    auto all = primary;
    for (auto& r : run.second->requests()) all.push_back(r);
    // Four requests from the primary and the one placement of the second network.
    ASSERT_EQ(all.size(), 5u);
    for (auto& r : all) {
        SCOPED_TRACE(std::string(adFormatName(r.format)) + " for " + r.unit);
        const std::string* child = r.request.extra("tag_for_child_directed_treatment");
        const std::string* rating = r.request.extra("max_ad_content_rating");
        ASSERT_NE(child, nullptr);
        EXPECT_EQ(*child, "1");
        ASSERT_NE(rating, nullptr);
        EXPECT_EQ(*rating, "G");
    }
    // The two child-related extras are present in every case and "npa" makes a third. Counting
    // them shows that an agreeing player's requests leave the key out altogether, which
    // requestsWithNpa could not tell from a value such as "0".
    for (std::size_t i = 0; i < primary.size(); ++i) EXPECT_EQ(primary[i].request.extras.size(), GetParam().npa ? 3u : 2u) << i;
}

// Agreement is exactly 1. A missing answer, 0, 2 and -7 all have to be treated as no agreement.
INSTANTIATE_TEST_SUITE_P(Values, AdConsent,
                         ::testing::Values(ConsentCase{std::nullopt, true}, ConsentCase{0, true}, ConsentCase{2, true},
                                           ConsentCase{-7, true}, ConsentCase{1, false}),
                         [](const auto& info) {
                             // Test names may not contain a minus sign, so -7 becomes "minus7".
                             if (!info.param.stored) return std::string("missing");
                             int v = *info.param.stored;
                             return v < 0 ? "minus" + std::to_string(-v) : std::to_string(v);
                         });

TEST(AdManager, AChangedAnswerHoldsFromTheNextRequestOn) {
    AdRun run(0);
    run.startAds();
    run.fill(*run.primary, AdFormat::Interstitial);
    // The stored answer is changed behind the manager's back, so the next request can only be
    // right if the answer is read when that request is made, not once at start-up.
    Prefs::setInt("agreedprivacy", 1);
    run.manager()->ShowInterstitiol();  // shows, then asks for the next one
    auto r = run.primary->requests();
    ASSERT_EQ(r.size(), 4u);
    EXPECT_EQ(r[3].format, AdFormat::Interstitial);
    EXPECT_EQ(r[3].request.extra("npa"), nullptr);

    run.tapCloseWhenOffered();
    Prefs::setInt("agreedprivacy", 0);
    // While the start-up's rewarded request is pending, the manager does not ask again. Failing it
    // clears the way for the fifth request: three from the start-up, one interstitial, one
    // rewarded.
    run.fail(*run.primary, AdFormat::Rewarded);
    run.manager()->ShowRewardedVedio(nullptr, 0);  // nothing ready: asks the primary again
    r = run.primary->requests();
    ASSERT_EQ(r.size(), 5u);
    EXPECT_EQ(r[4].format, AdFormat::Rewarded);
    ASSERT_NE(r[4].request.extra("npa"), nullptr);
    EXPECT_EQ(*r[4].request.extra("npa"), "1");
}

TEST(AdManager, ShowInterstitiolShowsOnlyALoadedOneAndThenAsksForTheNext) {
    AdRun run;
    run.startAds();
    // The start-up's interstitial is still loading, so this call neither shows it nor sends a
    // second request for it.
    run.manager()->ShowInterstitiol();
    run.w.step();
    EXPECT_EQ(run.ads().showing(), AdService::Showing::Nothing);
    EXPECT_EQ(run.primary->count(AdFormat::Interstitial), 1u);  // nothing loaded: nothing asked

    // Taken before the show, because showing puts a new unit in this member. Comparing the two
    // pointers later proves the swap.
    auto* shownOne = run.manager()->interstitial.get();
    run.fill(*run.primary, AdFormat::Interstitial);
    run.manager()->ShowInterstitiol();
    EXPECT_EQ(run.ads().showing(), AdService::Showing::Interstitial);
    EXPECT_EQ(run.primary->count(AdFormat::Interstitial), 2u);
    EXPECT_NE(run.manager()->interstitial.get(), shownOne);  // the next one is loading
    EXPECT_FALSE(run.manager()->interstitial->isLoaded());
}

TEST(AdManager, BeforeItsStartUpNothingIsShownOrAsked) {
    AdRun run;
    // The item is added by hand, since LockedRun would start the ads in its constructor.
    run.w.fixture(lockedItem("Sprinkles", "Toppings", 0));
    GameObject* item = run.w.obj("ItemCanvas/Toppings/Sprinkles");
    run.manager()->ShowInterstitiol();
    run.manager()->ShowRewardedVedio(item, 0);
    run.w.advance(1);
    EXPECT_EQ(run.ads().showing(), AdService::Showing::Nothing);
    EXPECT_TRUE(run.primary->requests().empty());
    EXPECT_EQ(run.primary->initializations(), 0);
    EXPECT_FALSE(item->get<Button>()->enabled());
    // Neither of the two log lines appears, so the call ends before it even chooses a network.
    EXPECT_EQ(Log::count("rewarded vedio Called"), 0);
    EXPECT_EQ(Log::count("rewarded vedio Called ostrel"), 0);
}

TEST(AdManager, TheSceneStartInterstitialAsksTheAdManagerAndServesHome) {
    AdRun run;
    run.startAds();
    run.fill(*run.primary, AdFormat::Interstitial);
    // Loading this scene is enough to show the interstitial; the test makes no call to the manager
    // itself.
    run.w.load("Cone_Selection");
    EXPECT_EQ(run.ads().showing(), AdService::Showing::Interstitial);
    run.tapCloseWhenOffered();
    EXPECT_EQ(run.ads().showing(), AdService::Showing::Nothing);
    run.w.load("Cone_Selection");  // the next one has not loaded: nothing to show
    EXPECT_EQ(run.ads().showing(), AdService::Showing::Nothing);
    // The scene's component is there on the second load too, so the empty screen comes from the
    // unloaded advert and not from a component that is gone.
    EXPECT_NE(run.w.world().findFirst<Show_Interstitial>(), nullptr);
}

// A rewarded video watched to its end unlocks the item on the spot: its own button on, the
// overlay at child k and its icon off, and the unlock key stored.
class AdUnlock : public ::testing::TestWithParam<int> {};

TEST_P(AdUnlock, APrimaryVideoWatchedToItsEndUnlocksTheItemAtItsOverlayIndex) {
    int k = GetParam();
    LockedRun run(k);
    run.fill(*run.primary, AdFormat::Rewarded);
    run.manager()->ShowRewardedVedio(run.item, k);
    EXPECT_EQ(Log::count("rewarded vedio Called"), 1);
    // The item and its index are remembered when the video starts, because the reward arrives
    // later and has to find what to unlock.
    EXPECT_EQ(run.manager()->CallerObjid, k);
    EXPECT_EQ(run.manager()->CallerObj.get(), run.item);
    EXPECT_EQ(run.primary->count(AdFormat::Rewarded), 2u);  // the next one asked for at once
    EXPECT_EQ(run.ads().showing(), AdService::Showing::RewardedVideo);
    // Starting the video unlocks nothing; the item stays locked until the reward comes.
    EXPECT_TRUE(run.untouched(k));

    // The primary network gives its reward at the end of the video, so the item is already
    // unlocked before the close button is tapped.
    run.playToTheEnd();
    EXPECT_TRUE(run.unlockedAt(k));
    // The key is the item's name followed by its parent's name: "Sprinkles" and "Toppings".
    EXPECT_EQ(Prefs::getInt("SprinklesToppings"), 1);
    run.tapClose();
    EXPECT_EQ(run.ads().showing(), AdService::Showing::Nothing);
}

TEST_P(AdUnlock, ASecondNetworkVideoWatchedToItsEndUnlocksTheSameWay) {
    int k = GetParam();
    LockedRun run(k);
    // The primary comes first, so its video has to fail before a press falls through to the second
    // network.
    run.fail(*run.primary, AdFormat::Rewarded);
    run.fill(*run.second, AdFormat::Rewarded);
    run.manager()->ShowRewardedVedio(run.item, k);
    EXPECT_EQ(Log::count("rewarded vedio Called ostrel"), 1);
    EXPECT_TRUE(run.ads().fromSecondNetwork());
    run.playToTheEnd();
    EXPECT_TRUE(run.untouched(k));  // the second network's result comes when it closes
    run.tapClose();
    // The result of closing is passed on at the next frame, so the unlock can be checked only
    // after a step.
    run.w.step();
    EXPECT_TRUE(run.unlockedAt(k));
    EXPECT_EQ(Prefs::getInt("SprinklesToppings"), 1);
}

INSTANTIATE_TEST_SUITE_P(Overlay, AdUnlock, ::testing::Values(0, 1));

TEST(AdManager, ACallerIndexOtherThanZeroOrOneUnlocksNothing) {
    LockedRun run(0);
    run.fill(*run.primary, AdFormat::Rewarded);
    // The video still plays to its end with index 2. The reward is what is refused, and that
    // includes the stored key, not just the change on screen.
    run.manager()->ShowRewardedVedio(run.item, 2);
    run.playToTheEnd();
    run.tapClose();
    run.w.step();
    EXPECT_TRUE(run.untouched(0));
    EXPECT_FALSE(Prefs::has("SprinklesToppings"));
}

TEST(AdManager, ClosingAVideoBeforeItsEndUnlocksNothing) {
    LockedRun run(0);
    run.fill(*run.primary, AdFormat::Rewarded);
    run.manager()->ShowRewardedVedio(run.item, 0);
    run.w.advance(2);
    run.tapClose();
    // The extra second gives a late reward time to show itself before the item is checked.
    run.w.advance(1);
    EXPECT_TRUE(run.untouched(0));
    EXPECT_FALSE(Prefs::has("SprinklesToppings"));
    EXPECT_EQ(Log::count("HandleAdClosed event received"), 0);  // only the banner's events are logged
}

TEST(AdManager, ARewardForAnItemThatHasGoneStillStoresItsKey) {
    LockedRun run(1, "Star", "Stickers");
    run.fill(*run.primary, AdFormat::Rewarded);
    run.manager()->ShowRewardedVedio(run.item, 1);
    // From here on run.item points to a destroyed object, so this test must not call unlockedAt or
    // untouched and checks the stored key alone.
    run.w.world().destroy(run.w.obj("ItemCanvas"));  // its scene went while the video played
    run.w.step();
    // CallerObj turns null once its object is gone. The key can then no longer be worked out from
    // the item, so it has to be held from before the item was destroyed.
    EXPECT_EQ(run.manager()->CallerObj.get(), nullptr);
    run.playToTheEnd();
    EXPECT_EQ(Prefs::getInt("StarStickers"), 1);
}

// The key has no scene or path in it, so unlocking one of two such items unlocks the other as
// well. Names must differ where items are to be unlocked separately.
TEST(AdManager, TwoItemsOfOneNameUnderParentsOfOneNameShareTheirKey) {
    LockedRun run(0, "Heart", "Row");
    EXPECT_EQ(AdManager::unlockKey(run.item), "HeartRow");
    GameObject* other = run.w.world().createObject("Heart", run.w.world().createObject("Row"));
    EXPECT_EQ(AdManager::unlockKey(other), AdManager::unlockKey(run.item));
}

TEST(AdManager, ASkippedSecondNetworkVideoIsLoggedAndLeavesTheItemLocked) {
    LockedRun run(0);
    run.fail(*run.primary, AdFormat::Rewarded);
    run.fill(*run.second, AdFormat::Rewarded);
    run.manager()->ShowRewardedVedio(run.item, 0);
    // Three seconds is short of the video's end, so closing it now counts as a skip.
    run.w.advance(3);
    run.tapClose();
    run.w.step();
    EXPECT_EQ(Log::count("The ad was skipped before reaching the end."), 1);
    EXPECT_TRUE(run.untouched(0));
    EXPECT_FALSE(Prefs::has("SprinklesToppings"));
}

// The handler is called directly, without a video. Results 0, 1 and 2 stand for failed, skipped
// and watched to the end, and 7 is a value outside these that must do nothing at all.
TEST(AdManager, EachResultOfTheSecondNetworkHasItsOwnOutcome) {
    struct Case {
        int result;
        const char* line;  // nullptr: nothing logged
        LogLevel level;
        bool unlocks;
    } cases[] = {{0, "The ad failed to be shown.", LogLevel::Error, false},
                 {1, "The ad was skipped before reaching the end.", LogLevel::Info, false},
                 {2, nullptr, LogLevel::Info, true},
                 {7, nullptr, LogLevel::Info, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.result);
        // Each case needs a fresh run: 7 comes after 2, which stores the unlock key, and would
        // otherwise find that key already there.
        LockedRun run(0);
        // ShowRewardedVedio normally sets these two fields; the handler reads them to know what to
        // unlock.
        run.manager()->CallerObj = run.item;
        run.manager()->CallerObjid = 0;
        // The start-up's own lines are dropped, so the size checked below counts what the handler
        // logs and nothing else.
        Log::clear();
        run.manager()->HandleShowResult(AdShowResult(c.result));
        EXPECT_EQ(Log::game().size(), c.line ? 1u : 0u);
        if (c.line) {
            EXPECT_EQ(Log::count(c.line), 1);
            EXPECT_EQ(Log::lines().back().level, c.level);
        }
        EXPECT_EQ(run.unlockedAt(0), c.unlocks);
        EXPECT_EQ(Prefs::has("SprinklesToppings"), c.unlocks);
    }
}

TEST(AdManager, WithNeitherNetworkReadyAPressChangesNothingOnScreen) {
    LockedRun run(0);
    run.fail(*run.primary, AdFormat::Rewarded);
    run.fail(*run.second, AdFormat::Rewarded);
    // Counted after the failures, so the difference at the end is what the press alone asked for.
    std::size_t asked = run.primary->count(AdFormat::Rewarded);
    Log::clear();
    run.manager()->ShowRewardedVedio(run.item, 0);
    run.w.advance(1);
    EXPECT_EQ(run.ads().showing(), AdService::Showing::Nothing);
    EXPECT_FALSE(run.ads().holdsTime());
    EXPECT_TRUE(run.untouched(0));
    // The second network's line is logged even though it has no video to show, so this line in a
    // log does not prove that one played.
    EXPECT_EQ(Log::game(), std::vector<std::string>{"rewarded vedio Called ostrel"});
    // The press sends exactly one new request to the primary, so a later press may find a video
    // ready.
    EXPECT_EQ(run.primary->count(AdFormat::Rewarded), asked + 1);
}

TEST(AdManager, TheBannersEventsAreLoggedAndItsLoadIsRecorded) {
    {
        // The two runs live in separate blocks, so the first is torn down before the second starts
        // and its loaded banner does not carry over.
        AdRun run;
        run.startAds();
        EXPECT_FALSE(GameManager::Instance().BannerLoaded);
        run.fill(*run.primary, AdFormat::Banner);
        EXPECT_EQ(Log::count("banner"), 1);
        EXPECT_TRUE(GameManager::Instance().BannerLoaded);
        Vec2 p;
        // The banner's place on screen is asked for rather than written down, and this fails if no
        // banner is showing.
        ASSERT_TRUE(run.ads().point("banner", p));
        run.w.tapAt(p);
        run.w.step();
        // One tap on the banner brings both events, opened and closed, by the next frame.
        EXPECT_EQ(Log::count("HandleAdOpened event received"), 1);
        EXPECT_EQ(Log::count("HandleAdClosed event received"), 1);
        run.w.answerGate(true);  // the grown-ups' gate before the advert's page
        // The page opens after the gate has been answered; the tap alone leads to the question.
        EXPECT_EQ(Links::opened(), std::vector<std::string>{"https://example.org/test-advert"});
    }
    {
        AdRun run;
        run.startAds();
        // The network's own message is appended to the logged line, so the text given here must
        // come back in it.
        run.fail(*run.primary, AdFormat::Banner, "No fill");
        EXPECT_EQ(Log::count("HandleFailedToReceiveAd event received with message: No fill"), 1);
        EXPECT_FALSE(GameManager::Instance().BannerLoaded);
        EXPECT_FALSE(run.ads().bannerShown());
        // Over a minute passes without a retry: the count stays at the start-up's single request,
        // and the run goes on without a banner.
        run.w.advance(70);
        EXPECT_EQ(run.primary->count(AdFormat::Banner), 1u);  // never asked again
    }
}

TEST(AdManager, NetworkEventsReachTheGameOnTheMainThreadAtTheNextFrame) {
    AdRun run;
    run.startAds();
    // A default thread id equals that of no running thread, so it serves as "not called yet" until
    // the handler stores a real one.
    std::thread::id seen;
    run.manager()->bannerView->loaded.subscribe([&](AdUnit&, const AdArgs&) { seen = std::this_thread::get_id(); });
    // The banner is the first request of the start-up, so index 0 answers it, here from a thread
    // that is not the game's.
    std::thread network([&] { run.primary->fill(0); });
    // Joining first makes sure the event has been sent before the checks below. Their finding
    // nothing then means it is waiting for a frame, not that it is late.
    network.join();
    EXPECT_EQ(Log::count("banner"), 0);
    EXPECT_EQ(seen, std::thread::id());
    run.w.step();
    EXPECT_EQ(Log::count("banner"), 1);
    // The handler ran inside step on the test's own thread, so game code behind these events needs
    // no locking against the network's thread.
    EXPECT_EQ(seen, std::this_thread::get_id());
}
