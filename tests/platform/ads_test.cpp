// The ads layer and its local networks: the shipped list of adverts, a broken list, fill
// rate and load delay from the settings, the whole-run switch, and the rules of the ad units.
#include <gtest/gtest.h>

#include <cstdlib>
#include <unistd.h>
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
    // The numbers are passed as text because the settings hold text. Both networks get the same
    // pair; the defaults fill each request after one second.
    explicit LocalRun(const std::string& fill = "1", const std::string& delay = "1") {
        Settings::set("primary_ad_fill_rate", fill);
        Settings::set("primary_ad_load_delay", delay);
        Settings::set("secondary_ad_fill_rate", fill);
        Settings::set("secondary_ad_load_delay", delay);
        w.load("One");
        // Switched only after the scene is loaded, as the scene comes from the fixture assets and
        // the adverts from the shipped ones.
        Assets::setRoot(shippedAssets());  // the shipped adverts
        // The local networks, not the silent ones a test world starts with.
        AdService::of(w.world()).useNetworks(std::make_unique<LocalAdNetwork>("primary", "primary_ad", 1),
                                             std::make_unique<LocalAdNetwork>("second", "secondary_ad", 2));
        // Started last, on the networks just put in place; a load made before this call fails.
        PrimaryAds::initialize("app");
    }
    // The assets root is shared by the whole test program. This body runs before the world is
    // destroyed, so the world already goes down on the fixture root.
    ~LocalRun() { Assets::setRoot(fixtureAssets()); }
};
}  // namespace

TEST(AdNetworks, TheShippedListServesEveryFormatOnItsNetworkWithAllowedLinks) {
    // errorsMentioning counts lines in the log, so lines left by an earlier test must go first.
    Log::clear();
    Assets::setRoot(shippedAssets());
    auto primary = LocalAdNetwork::readManifest(shippedAssets() + "/ads/manifest.json", "primary");
    auto second = LocalAdNetwork::readManifest(shippedAssets() + "/ads/manifest.json", "second");
    // Put back before the first check, so the root is right again however the checks turn out.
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
                // The shape counts, not the size: 320 by 50 is 6.4, so a picture of 640 by 100
                // passes too.
                EXPECT_FLOAT_EQ(c->frames[0]->width / c->frames[0]->height, 320.0f / 50.0f);
            }
        }
    // Stops the test here on an empty list, since the next line reads its first element.
    ASSERT_FALSE(second.empty());
    // The same placement name that the second network is asked for in the last test.
    EXPECT_EQ(second[0]->placement, "rewardedVideo");
}

namespace {
// A scratch "ads" folder with one picture of the shipped ones and the given manifest text.
struct ScratchAds {
    // The process id keeps test programs running side by side out of each other's folder.
    fs::path dir = fs::temp_directory_path() / ("plimbo-ads-" + std::to_string(::getpid()));
    // Built from dir, so it must stay declared after it: members are initialised in the order of
    // declaration.
    std::string file = (dir / "ads/manifest.json").string();
    ScratchAds() {
        fs::create_directories(dir / "ads");
        // Overwriting lets the copy succeed when a folder of the same name is still there; without
        // it the copy would throw.
        fs::copy_file(shippedAssets() + "/ads/banner_garden.svg", dir / "ads/banner_garden.svg", fs::copy_options::overwrite_existing);
    }
    ~ScratchAds() {
        // The root leaves the folder before the folder is deleted, so nothing is looked up in a
        // place that is gone.
        Assets::setRoot(fixtureAssets());
        fs::remove_all(dir);
    }
    std::vector<std::shared_ptr<const AdCreative>> read(const std::string& manifest, const std::string& network = "primary") {
        // The unnamed stream closes at the end of this statement, so the whole text is on disk
        // before readManifest opens the file. Each call replaces the text of the one before.
        std::ofstream(file) << manifest;
        // Pictures are found through the assets root, so it points at the scratch folder just for
        // the read; the list returned shares ownership of its creatives and can be used after the
        // root is back.
        Assets::setRoot(dir.string());
        auto list = LocalAdNetwork::readManifest(file, network);
        Assets::setRoot(fixtureAssets());
        return list;
    }
};
// Only the fields, without braces: the tests add those when they put the list together.
const std::string kGood = R"("id": "good", "network": "primary", "format": "banner", "picture": "banner_garden", "rating": "G", "link": "https://plimbo.org/a")";
}  // namespace

// Every field of a creative is checked and bounded; each fault is logged with the file, the
// creative and the field, the creative is left out and the rest are read on.
TEST(AdNetworks, ABrokenEntryIsLoggedByFileCreativeAndFieldAndLeftOut) {
    // A title of a million characters, to show that a fault is logged without copying the value
    // into the message.
    const std::string huge(1000000, 'a');
    // Used in turn as a picture, a frame and an id, as each of them has its own limit on length.
    const std::string longName(300, 'p');
    struct Case {
        std::string entry;  // the fields of one creative, beside or instead of the good ones
        // The id and field expected in the message. When the id itself is at fault it can't name
        // the creative, so the place in the list stands in for it: "#2", counted from 1.
        std::string id, field;
    } cases[] = {
        {R"j("id": "nolink", "network": "primary", "format": "banner", "picture": "banner_garden", "rating": "G", "link": "javascript:alert(1)")j", "nolink", "link"},
        {R"j("id": "longlink", "network": "primary", "format": "banner", "picture": "banner_garden", "rating": "G", "link": "https://plimbo.org/)j" + std::string(3000, 'x') + "\"", "longlink", "link"},
        {R"j("id": "noart", "network": "primary", "format": "banner", "picture": "missing_one", "rating": "G", "link": "https://plimbo.org/b")j", "noart", "picture"},
        {R"j("id": "longart", "network": "primary", "format": "banner", "picture": ")j" + longName + R"j(", "rating": "G", "link": "https://plimbo.org/b")j", "longart", "picture"},
        {R"j("id": "pathart", "network": "primary", "format": "banner", "picture": "../sprites/icon", "rating": "G", "link": "https://plimbo.org/b")j", "pathart", "picture"},
        {R"j("id": "frames", "network": "primary", "format": "rewarded", "seconds": 6, "frames": ["banner_garden", 7], "rating": "G", "link": "https://plimbo.org/c")j", "frames", "frames"},
        {R"j("id": "longframe", "network": "primary", "format": "rewarded", "seconds": 6, "frames": [")j" + longName + R"j("], "rating": "G", "link": "https://plimbo.org/c")j", "longframe", "frames"},
        {R"j("id": "long", "network": "primary", "format": "rewarded", "frames": ["banner_garden"], "seconds": 40, "rating": "G", "link": "https://plimbo.org/c")j", "long", "seconds"},
        {R"j("id": "timed", "network": "primary", "format": "banner", "seconds": 6, "picture": "banner_garden", "rating": "G", "link": "https://plimbo.org/c")j", "timed", "seconds"},
        {R"j("id": "fast", "network": "primary", "format": "banner", "fps": 0, "picture": "banner_garden", "rating": "G", "link": "https://plimbo.org/c")j", "fast", "fps"},
        {R"j("id": "odd", "network": "primary", "format": "poster", "picture": "banner_garden", "rating": "G", "link": "https://plimbo.org/d")j", "odd", "format"},
        {R"j("id": "words", "network": "primary", "format": "banner", "picture": "banner_garden", "rating": "G", "link": "https://plimbo.org/e", "title": "Hi", "titleBox": [0, 0, 2, 1])j", "words", "titleBox"},
        {R"j("id": "outside", "network": "primary", "format": "banner", "picture": "banner_garden", "rating": "G", "link": "https://plimbo.org/e", "title": "Hi", "titleBox": [0.5, 0, 0.6, 1])j", "outside", "titleBox"},
        {R"j("id": "lonebox", "network": "primary", "format": "banner", "picture": "banner_garden", "rating": "G", "link": "https://plimbo.org/e", "buttonBox": [0, 0, 1, 1])j", "lonebox", "buttonBox"},
        {R"j("id": "huge", "network": "primary", "format": "banner", "picture": "banner_garden", "rating": "G", "link": "https://plimbo.org/e", "title": ")j" + huge + R"j(", "titleBox": [0, 0, 1, 1])j", "huge", "title"},
        {R"j("id": "wordy", "network": "primary", "format": "banner", "picture": "banner_garden", "rating": "G", "link": "https://plimbo.org/e", "button": "Press here to play now", "buttonBox": [0, 0, 1, 1])j", "wordy", "button"},
        {R"j("id": "control", "network": "primary", "format": "banner", "picture": "banner_garden", "rating": "G", "link": "https://plimbo.org/e", "title": "Hi\nthere", "titleBox": [0, 0, 1, 1])j", "control", "title"},
        {R"j("id": "unrated", "network": "primary", "format": "banner", "picture": "banner_garden", "link": "https://plimbo.org/e")j", "unrated", "rating"},
        {R"j("id": "rated", "network": "primary", "format": "banner", "picture": "banner_garden", "rating": "X", "link": "https://plimbo.org/e")j", "rated", "rating"},
        {R"j("id": "nowhere", "network": "third", "format": "banner", "picture": "banner_garden", "rating": "G", "link": "https://plimbo.org/e")j", "nowhere", "network"},
        {R"j("id": "nonet", "format": "banner", "picture": "banner_garden", "rating": "G", "link": "https://plimbo.org/e")j", "nonet", "network"},
        {R"j("id": "placed", "network": "primary", "format": "banner", "placement": "rewardedVideo", "picture": "banner_garden", "rating": "G", "link": "https://plimbo.org/e")j", "placed", "placement"},
        {R"j("id": "extra", "network": "primary", "format": "banner", "picture": "banner_garden", "rating": "G", "link": "https://plimbo.org/e", "colour": "red")j", "extra", "colour"},
        {R"j("id": "both", "network": "primary", "format": "banner", "picture": "banner_garden", "frames": ["banner_garden"], "rating": "G", "link": "https://plimbo.org/e")j", "both", "frames"},
        {R"j("id": "bad id!", "network": "primary", "format": "banner", "picture": "banner_garden", "rating": "G", "link": "https://plimbo.org/e")j", "#2", "id"},
        {R"j("id": ")j" + longName + R"j(", "network": "primary", "format": "banner", "picture": "banner_garden", "rating": "G", "link": "https://plimbo.org/e")j", "#2", "id"},
    };
    ScratchAds ads;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id + " / " + c.field);
        Log::clear();
        // The good creative comes first and the broken one second, which is why a bad id is told
        // as "#2".
        auto list = ads.read("{ \"creatives\": [ {" + kGood + "}, {" + c.entry + "} ] }");
        // One creative left means the broken one was dropped and the good one kept; it also guards
        // the read of list[0] below.
        ASSERT_EQ(list.size(), 1u);
        EXPECT_EQ(list[0]->id, "good");
        // Exactly one: the fault must be told, and not told twice. The match takes in the file
        // path, the creative and the field together.
        EXPECT_EQ(errorsMentioning(ads.file + ": creative \"" + c.id + "\": field \"" + c.field + "\""), 1);
        for (const auto& line : Log::game()) EXPECT_LT(line.size(), 1000u) << "a message repeats what it names";
    }

    // Another network's entry is told by that network, not this one; one that names no
    // network we have is told once, by the first.
    Log::clear();
    // It has no rating, a fault that only the network it names should report.
    std::string theirs = R"({"id": "theirs", "network": "second", "format": "banner", "picture": "banner_garden", "link": "https://plimbo.org/f"})";
    EXPECT_EQ(ads.read("{ \"creatives\": [" + theirs + "] }", "primary").size(), 0u);
    EXPECT_EQ(errorsMentioning("\"theirs\""), 0);
    EXPECT_EQ(ads.read("{ \"creatives\": [" + theirs + "] }", "second").size(), 0u);
    EXPECT_EQ(errorsMentioning("creative \"theirs\": field \"rating\""), 1);
    Log::clear();
    // Most fields are missing, but the network is the one that must be named, as nobody else would
    // claim the entry.
    std::string stray = R"({"id": "stray", "network": "third"})";
    ads.read("{ \"creatives\": [" + stray + "] }", "second");
    EXPECT_EQ(errorsMentioning("\"stray\""), 0);
    ads.read("{ \"creatives\": [" + stray + "] }", "primary");
    EXPECT_EQ(errorsMentioning("creative \"stray\": field \"network\""), 1);

    Log::clear();
    EXPECT_TRUE(ads.read("{ not json").empty());
    EXPECT_EQ(errorsMentioning(ads.file + ": not valid JSON"), 1);
    // Valid JSON with a good creative, so only its size can be the cause of the empty list: 2 <<
    // 20 is 2,097,152 spaces of padding.
    EXPECT_TRUE(ads.read("{ \"creatives\": [ {" + kGood + "} ], \"pad\": \"" + std::string(2 << 20, ' ') + "\" }").empty());
    // The log still holds the message about the broken JSON, but the texts differ, so each count
    // is one.
    EXPECT_EQ(errorsMentioning(ads.file + ": the list of adverts is "), 1);
}

// A request for children (at most "G") is served only creatives rated G; one without a
// rating asked for may have any.
TEST(AdNetworks, ARequestForChildrenIsServedOnlyCreativesRatedForEveryone) {
    // Declared before the world and so destroyed after it: the folder is still there for as long
    // as the world lives.
    ScratchAds ads;
    // The PG creative is first in the list, so a network that simply took the first one would be
    // caught.
    std::string pg = R"({"id": "older", "network": "primary", "format": "interstitial", "picture": "banner_garden", "rating": "PG", "link": "https://plimbo.org/o"})";
    std::string g = R"({"id": "everyone", "network": "primary", "format": "interstitial", "picture": "banner_garden", "rating": "G", "link": "https://plimbo.org/e"})";
    // Written directly and not through read(), which would put the root back; here the network
    // reads the list itself, with the root on the scratch folder.
    std::ofstream(ads.file) << "{ \"creatives\": [" + pg + ", " + g + "] }";
    TestWorld w{fixtureAssets(), 540, 960};
    Settings::set("primary_ad_fill_rate", "1");
    // Even without a delay the answer is looked for only after stepping the world, not straight
    // after load().
    Settings::set("primary_ad_load_delay", "0");
    w.load("One");
    Assets::setRoot(ads.dir.string());
    AdService::of(w.world()).useNetworks(std::make_unique<LocalAdNetwork>("primary", "primary_ad", 1), nullptr);
    PrimaryAds::initialize("app");
    Log::clear();
    // Four loads in a row: if the two creatives took turns here as well, "older" would turn up
    // twice.
    for (int i = 0; i < 4; ++i) {
        auto ad = AdInterstitial::create("unit");
        ad->load(AdRequestBuilder().forChildren().build());
        w.step(2);
        ASSERT_TRUE(ad->isLoaded());
    }
    // Tells which creative was served from the engine's log, as the test sees only the ad unit;
    // each matching line adds one.
    auto loads = [](const std::string& id) {
        int n = 0;
        for (auto& l : Log::engineLines()) n += l.find("loaded (" + id + ")") != std::string::npos;
        return n;
    };
    EXPECT_EQ(loads("everyone"), 4);
    EXPECT_EQ(loads("older"), 0);
    // The log is not cleared in between, so "older" goes from none to one over these two loads,
    // while the count for "everyone" would carry on from four.
    for (int i = 0; i < 2; ++i) {
        auto ad = AdInterstitial::create("unit");
        ad->load(AdRequestBuilder().build());
        w.step(2);
    }
    EXPECT_EQ(loads("older"), 1);  // the two take turns for a request without a rating
}

TEST(AdNetworks, ALocalLoadAnswersAfterItsDelayAndFillsAsTheRateSays) {
    // A rate of 1 must fill and a rate of 0 must fail, so neither case hangs on a random draw.
    for (auto [fill, loads] : {std::pair{"1", true}, std::pair{"0", false}}) {
        SCOPED_TRACE(fill);
        // The delay of 1.5 seconds is checked from both sides: nothing after 1.4, an answer after
        // 1.4 + 0.2 = 1.6.
        LocalRun run(fill, "1.5");
        auto ad = AdInterstitial::create("unit");
        // Counted rather than flagged, so an event raised twice would show up.
        int loaded = 0;
        std::string failure;
        ad->loaded.subscribe([&](AdUnit&, const AdArgs&) { ++loaded; });
        ad->failedToLoad.subscribe([&](AdUnit&, const AdFailure& f) { failure = f.message; });
        ad->load(AdRequestBuilder().addExtra("npa", "1").build());
        run.w.advance(1.4);
        EXPECT_FALSE(ad->isLoaded());
        // A failure has to wait for the delay just as a fill does.
        EXPECT_TRUE(failure.empty());
        run.w.advance(0.2);
        EXPECT_EQ(ad->isLoaded(), loads);
        EXPECT_EQ(loaded, loads ? 1 : 0);
        // With a rate of 0 the message must be this text; after a fill it stays empty, so the two
        // events can't both have come.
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
        // Set before the networks are made and kept until the wait is over, so it holds for the
        // whole load.
        setenv("PLIMBO_ADS", c.mode, 1);
        // At a rate of one half, the same result for a mode on each run can come only from the
        // switch.
        LocalRun run("0.5");
        bool failed = false;
        auto ad = AdBanner::create("unit", AdSize::Banner, AdPosition::Bottom);
        ad->failedToLoad.subscribe([&](AdUnit&, const AdFailure&) { failed = true; });
        ad->load({});
        // Far beyond the default delay of one second, so a load still open now is really waiting
        // and not just slow.
        run.w.advance(30);
        // The environment belongs to the whole process; left set, it would steer the ads of the
        // tests that follow.
        unsetenv("PLIMBO_ADS");
        EXPECT_EQ(ad->isLoaded(), c.loaded);
        EXPECT_EQ(failed, c.failed);
        // True for "pending" alone: a load that was filled or failed is no longer under way.
        EXPECT_EQ(ad->isLoading(), !c.loaded && !c.failed);
    }
}

TEST(AdNetworks, EachRequestsExtrasAreInItsLogLine) {
    LocalRun run;
    Log::clear();
    // The unit is a temporary, gone at the end of the statement, and the world is not stepped, so
    // the line has to be logged during load() itself.
    AdInterstitial::create("unit-a")->load(AdRequestBuilder().addExtra("npa", "1").build());
    AdInterstitial::create("unit-b")->load(AdRequestBuilder().build());
    auto lines = Log::engineLines();
    // Compares the whole line, so a change of wording in the log breaks this test; a request
    // without extras must say "none" rather than leave the part out.
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ads: primary network: interstitial request for unit \"unit-a\", extras: npa=1"),
              lines.end());
    EXPECT_NE(std::find(lines.begin(), lines.end(), "ads: primary network: interstitial request for unit \"unit-b\", extras: none"),
              lines.end());
}

TEST(AdNetworks, ALoadBeforeTheNetworkStartsFailsAndSaysSo) {
    TestWorld w{fixtureAssets(), 540, 960};
    w.load("One");
    // PrimaryAds::initialize is left out on purpose; the scene alone doesn't start the network.
    auto ad = AdBanner::create("unit", AdSize::Banner, AdPosition::Bottom);
    std::string failure;
    ad->failedToLoad.subscribe([&](AdUnit&, const AdFailure& f) { failure = f.message; });
    ad->load({});
    // The failure is checked after a step, so the test allows for an answer that comes with the
    // next frame.
    w.step();
    EXPECT_EQ(failure, "Network not initialised");
    EXPECT_FALSE(AdService::of(w.world()).bannerShown());
}

TEST(AdNetworks, TheRewardedVideoIsOneObjectAndALoadOnItsWayIsNotStartedTwice) {
    TestWorld w{fixtureAssets(), 540, 960};
    w.load("One");
    auto net = std::make_unique<TestAdNetwork>();
    // The service takes ownership of the network in the next statement; this plain pointer lets
    // the test go on answering requests, and is good only while the service keeps that network.
    TestAdNetwork* n = net.get();
    AdService::of(w.world()).useNetworks(std::move(net), nullptr);
    PrimaryAds::initialize("app");
    // Compares addresses: two calls must give the same object, or the loads below would be on
    // different units.
    EXPECT_EQ(&AdRewardedVideo::shared(), &AdRewardedVideo::shared());
    AdRewardedVideo::shared().load({}, "unit");
    // Nothing has answered the first load yet, so this one must join it: the network sees one
    // request, not two.
    AdRewardedVideo::shared().load({}, "unit");
    EXPECT_EQ(n->count(AdFormat::Rewarded), 1u);
    // Requests are numbered from 0 in the order they came; the unit is looked at after a step that
    // lets the answer arrive.
    n->fill(0);
    w.step();
    EXPECT_TRUE(AdRewardedVideo::shared().isLoaded());
    AdRewardedVideo::shared().show();
    EXPECT_FALSE(AdRewardedVideo::shared().isLoaded());  // each video plays once
    AdRewardedVideo::shared().load({}, "unit");
    // Showing used up the video, so this load is a new request, the second, where the repeated one
    // above was not.
    EXPECT_EQ(n->count(AdFormat::Rewarded), 2u);
}

TEST(AdNetworks, TheSecondNetworksPlacementTriesAgainAfterAFailedLoad) {
    TestWorld w{fixtureAssets(), 540, 960};
    w.load("One");
    // The placement is given to the network by name, and the same name is asked for in isReady
    // below.
    auto net = std::make_unique<TestAdNetwork>("second", std::vector<std::string>{"rewardedVideo"});
    TestAdNetwork* n = net.get();
    AdService::of(w.world()).useNetworks(nullptr, std::move(net));
    SecondAds::initialize("game", false);
    // Nothing here calls load: starting the network asks for its placement by itself, which is
    // this first request.
    ASSERT_EQ(n->requests().size(), 1u);
    n->fail(0);
    w.step();
    EXPECT_FALSE(SecondAds::isReady("rewardedVideo"));
    // The new try is placed between two bounds: none within 14 seconds of the failure, one by 14 +
    // 2 = 16.
    w.advance(14);
    EXPECT_EQ(n->requests().size(), 1u);
    w.advance(2);
    // Makes sure that a second request exists before fill(1) answers it.
    ASSERT_EQ(n->requests().size(), 2u);
    n->fill(1);
    w.step();
    EXPECT_TRUE(SecondAds::isReady("rewardedVideo"));

    // Asked to show what is not ready, it answers Failed, at the next frame.
    std::vector<AdShowResult> results;
    // "another" is not among the placements given to the network, so it can't be ready. The
    // callback keeps a reference to results, which must therefore live until the step below has
    // run.
    SecondAds::show("another", {[&](AdShowResult r) { results.push_back(r); }});
    // The answer must not come from inside show(), so a caller can finish its own work before the
    // callback runs.
    EXPECT_TRUE(results.empty());
    w.step();
    // Comparing the whole list also shows that the callback ran once and no more.
    EXPECT_EQ(results, std::vector<AdShowResult>{AdShowResult::Failed});
}
