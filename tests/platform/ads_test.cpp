// The ads layer and its local networks: the shipped list of adverts, a broken list, fill
// rate and load delay from the settings, the whole-run switch, and the rules of the ad units.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/outside/ad_screen.h"
#include "platform/outside/links.h"
#include "shell/shell_support.h"
#include "support/test_world.h"

namespace fs = std::filesystem;

namespace {
// A fresh run on the fixture scenes with the local networks started.
struct LocalRun {
    TestWorld w{fixtureAssets(), 540, 960};
    explicit LocalRun(const std::string& fill = "1", const std::string& delay = "1") {
        Settings::set("primary_ad_fill_rate", fill);
        Settings::set("primary_ad_load_delay", delay);
        Settings::set("secondary_ad_fill_rate", fill);
        Settings::set("secondary_ad_load_delay", delay);
        w.load("One");
        Assets::setRoot(shippedAssets());  // the shipped adverts
        // The local networks, not the silent ones a test world starts with.
        AdService::of(w.world()).useNetworks(std::make_unique<LocalAdNetwork>("primary", "primary_ad", 1),
                                             std::make_unique<LocalAdNetwork>("second", "secondary_ad", 2));
        PrimaryAds::initialize("app");
    }
    ~LocalRun() { Assets::setRoot(fixtureAssets()); }
};
}  // namespace

TEST(AdNetworks, TheShippedListServesEveryFormatOnItsNetworkWithAllowedLinks) {
    Log::clear();
    Assets::setRoot(shippedAssets());
    auto primary = LocalAdNetwork::readManifest(shippedAssets() + "/ads/manifest.json", "primary");
    auto second = LocalAdNetwork::readManifest(shippedAssets() + "/ads/manifest.json", "second");
    Assets::setRoot(fixtureAssets());
    EXPECT_EQ(errorsMentioning("ads:"), 0);
    auto count = [](auto& list, AdFormat f) { return std::count_if(list.begin(), list.end(), [f](auto& c) { return c->format == f; }); };
    EXPECT_GE(count(primary, AdFormat::Banner), 1);
    EXPECT_GE(count(primary, AdFormat::Interstitial), 1);
    EXPECT_GE(count(primary, AdFormat::Rewarded), 1);
    EXPECT_GE(count(second, AdFormat::Rewarded), 1);
    for (auto* list : {&primary, &second})
        for (auto& c : *list) {
            SCOPED_TRACE(c->id);
            EXPECT_TRUE(Links::allowed(c->link));
            EXPECT_FALSE(c->frames.empty());
            EXPECT_FALSE(c->title.text.empty());
            if (c->format == AdFormat::Rewarded) {
                EXPECT_GE(c->seconds, 5.0f);
                EXPECT_LE(c->seconds, 15.0f);
                EXPECT_GT(c->frames.size(), 1u);  // it moves
            }
            if (c->format == AdFormat::Banner) {
                EXPECT_FLOAT_EQ(c->frames[0]->width / c->frames[0]->height, 320.0f / 50.0f);
            }
        }
    ASSERT_FALSE(second.empty());
    EXPECT_EQ(second[0]->placement, "rewardedVideo");
}

TEST(AdNetworks, ABrokenEntryIsLoggedByFileCreativeAndFieldAndLeftOut) {
    auto dir = fs::temp_directory_path() / ("plimbo-ads-" + std::to_string(::getpid()));
    fs::create_directories(dir / "ads");
    fs::copy_file(shippedAssets() + "/ads/banner_garden.svg", dir / "ads/banner_garden.svg", fs::copy_options::overwrite_existing);
    std::ofstream(dir / "ads/manifest.json") << R"json({ "creatives": [
      { "id": "good", "network": "primary", "format": "banner", "picture": "banner_garden", "link": "https://plimbo.org/a" },
      { "id": "nolink", "network": "primary", "format": "banner", "picture": "banner_garden", "link": "javascript:alert(1)" },
      { "id": "noart", "network": "primary", "format": "banner", "picture": "missing_one", "link": "https://plimbo.org/b" },
      { "id": "long", "network": "primary", "format": "rewarded", "frames": ["banner_garden"], "seconds": 40, "link": "https://plimbo.org/c" },
      { "id": "odd", "network": "primary", "format": "poster", "picture": "banner_garden", "link": "https://plimbo.org/d" },
      { "id": "words", "network": "primary", "format": "banner", "picture": "banner_garden", "link": "https://plimbo.org/e",
        "title": "Hi", "titleBox": [0, 0, 2, 1] },
      { "id": "theirs", "network": "second", "format": "banner", "picture": "banner_garden", "link": "https://plimbo.org/f" } ] })json";
    Assets::setRoot(dir.string());
    Log::clear();
    auto list = LocalAdNetwork::readManifest((dir / "ads/manifest.json").string(), "primary");
    Assets::setRoot(fixtureAssets());
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0]->id, "good");
    std::string file = (dir / "ads/manifest.json").string();
    for (auto [id, field] : {std::pair{"nolink", "link"}, std::pair{"noart", "picture"}, std::pair{"long", "seconds"},
                             std::pair{"odd", "format"}, std::pair{"words", "titleBox"}}) {
        SCOPED_TRACE(id);
        EXPECT_EQ(errorsMentioning(file + ": creative \"" + id + "\": field \"" + field + "\""), 1);
    }
    EXPECT_EQ(errorsMentioning("\"theirs\""), 0);  // another network's entry is not this one's business

    std::ofstream(dir / "ads/manifest.json") << "{ not json";
    EXPECT_TRUE(LocalAdNetwork::readManifest(file, "primary").empty());
    EXPECT_EQ(errorsMentioning(file + ": not valid JSON"), 1);
    fs::remove(dir / "ads/manifest.json");
    fs::create_directories(dir / "ads/manifest.json");
    EXPECT_TRUE(LocalAdNetwork::readManifest(file, "primary").empty());
    EXPECT_EQ(errorsMentioning(file + ": the list of adverts is a folder, not a file"), 1);
    fs::remove_all(dir);
}

TEST(AdNetworks, ALocalLoadAnswersAfterItsDelayAndFillsAsTheRateSays) {
    for (auto [fill, loads] : {std::pair{"1", true}, std::pair{"0", false}}) {
        SCOPED_TRACE(fill);
        LocalRun run(fill, "1.5");
        auto ad = AdInterstitial::create("unit");
        int loaded = 0;
        std::string failure;
        ad->loaded.subscribe([&](AdUnit&, const AdArgs&) { ++loaded; });
        ad->failedToLoad.subscribe([&](AdUnit&, const AdFailure& f) { failure = f.message; });
        ad->load(AdRequestBuilder().addExtra("npa", "1").build());
        run.w.advance(1.4);
        EXPECT_FALSE(ad->isLoaded());
        EXPECT_TRUE(failure.empty());
        run.w.advance(0.2);
        EXPECT_EQ(ad->isLoaded(), loads);
        EXPECT_EQ(loaded, loads ? 1 : 0);
        EXPECT_EQ(failure, loads ? "" : "No fill");
    }
}

TEST(AdNetworks, TheWholeRunSwitchMakesEveryLoadFillFailOrWait) {
    struct Case {
        const char* mode;
        bool loaded, failed;
    } cases[] = {{"fill", true, false}, {"nofill", false, true}, {"pending", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        setenv("PLIMBO_ADS", c.mode, 1);
        LocalRun run("0.5");
        bool failed = false;
        auto ad = AdBanner::create("unit", AdSize::Banner, AdPosition::Bottom);
        ad->failedToLoad.subscribe([&](AdUnit&, const AdFailure&) { failed = true; });
        ad->load({});
        run.w.advance(30);
        unsetenv("PLIMBO_ADS");
        EXPECT_EQ(ad->isLoaded(), c.loaded);
        EXPECT_EQ(failed, c.failed);
        EXPECT_EQ(ad->isLoading(), !c.loaded && !c.failed);
    }
}

TEST(AdNetworks, EachRequestsExtrasAreInItsLogLine) {
    LocalRun run;
    Log::clear();
    AdInterstitial::create("unit-a")->load(AdRequestBuilder().addExtra("npa", "1").build());
    AdInterstitial::create("unit-b")->load(AdRequestBuilder().build());
    auto lines = Log::engineLines();
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ads: primary network: interstitial request for unit \"unit-a\", extras: npa=1"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ads: primary network: interstitial request for unit \"unit-b\", extras: none"),
              lines.end());
}

TEST(AdNetworks, ALoadBeforeTheNetworkStartsFailsAndSaysSo) {
    TestWorld w{fixtureAssets(), 540, 960};
    w.load("One");
    auto ad = AdBanner::create("unit", AdSize::Banner, AdPosition::Bottom);
    std::string failure;
    ad->failedToLoad.subscribe([&](AdUnit&, const AdFailure& f) { failure = f.message; });
    ad->load({});
    w.step();
    EXPECT_EQ(failure, "Network not initialised");
    EXPECT_FALSE(AdService::of(w.world()).bannerShown());
}

TEST(AdNetworks, TheRewardedVideoIsOneObjectAndALoadOnItsWayIsNotStartedTwice) {
    TestWorld w{fixtureAssets(), 540, 960};
    w.load("One");
    auto net = std::make_unique<TestAdNetwork>();
    TestAdNetwork* n = net.get();
    AdService::of(w.world()).useNetworks(std::move(net), nullptr);
    PrimaryAds::initialize("app");
    EXPECT_EQ(&AdRewardedVideo::shared(), &AdRewardedVideo::shared());
    AdRewardedVideo::shared().load({}, "unit");
    AdRewardedVideo::shared().load({}, "unit");
    EXPECT_EQ(n->count(AdFormat::Rewarded), 1u);
    n->fill(0);
    w.step();
    EXPECT_TRUE(AdRewardedVideo::shared().isLoaded());
    AdRewardedVideo::shared().show();
    EXPECT_FALSE(AdRewardedVideo::shared().isLoaded());  // each video plays once
    AdRewardedVideo::shared().load({}, "unit");
    EXPECT_EQ(n->count(AdFormat::Rewarded), 2u);
}

TEST(AdNetworks, TheSecondNetworksPlacementTriesAgainAfterAFailedLoad) {
    TestWorld w{fixtureAssets(), 540, 960};
    w.load("One");
    auto net = std::make_unique<TestAdNetwork>("second", std::vector<std::string>{"rewardedVideo"});
    TestAdNetwork* n = net.get();
    AdService::of(w.world()).useNetworks(nullptr, std::move(net));
    SecondAds::initialize("game", false);
    ASSERT_EQ(n->requests().size(), 1u);
    n->fail(0);
    w.step();
    EXPECT_FALSE(SecondAds::isReady("rewardedVideo"));
    w.advance(14);
    EXPECT_EQ(n->requests().size(), 1u);
    w.advance(2);
    ASSERT_EQ(n->requests().size(), 2u);
    n->fill(1);
    w.step();
    EXPECT_TRUE(SecondAds::isReady("rewardedVideo"));

    // Asked to show what is not ready, it answers Failed, at the next frame.
    std::vector<AdShowResult> results;
    SecondAds::show("another", {[&](AdShowResult r) { results.push_back(r); }});
    EXPECT_TRUE(results.empty());
    w.step();
    EXPECT_EQ(results, std::vector<AdShowResult>{AdShowResult::Failed});
}
