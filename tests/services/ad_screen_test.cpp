// The adverts as a player meets them: the banner's strip that the controls keep clear of, the
// full-screen advert that holds the game still and takes every press, and what is drawn.
// With PLIMBO_AD_SHOTS=DIR the drawn frames are also written there as PNG files.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>

#include "ad_run.h"
#include "platform/app/replay.h"
#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/outside/links.h"
#include "platform/outside/parental_gate.h"
#include "platform/physics2d/collider2d.h"
#include "platform/render/offscreen.h"
#include "platform/render/renderer.h"
#include "platform/scene/camera.h"
#include "platform/scene/canvas.h"
#include "platform/scene/clock.h"
#include "platform/scene/rect_transform.h"
#include "shell/_Selection.h"
#include "stations/Cone_Seelction.h"
#include "support/frames.h"

namespace {
// The screen rectangle (top left origin) of a user-interface object.
AdService::Box screenRect(GameObject* o) {
    auto* rt = o->get<RectTransform>();
    Rect r = rt->canvasRect();
    Canvas* cv = rt->canvas();
    Vec2 tl = cv->canvasToScreen({r.x, r.y + r.h});
    float k = cv->scaleFactor();
    return {tl.x, tl.y, r.w * k, r.h * k};
}

// What a finger can press in the loaded scenes: every shown, enabled button with its screen
// rectangle, and every world object a press can reach (a collider that is not a trigger,
// its middle on screen) with its bounds on screen.
struct Control {
    GameObject* o;
    AdService::Box box;
    bool world;
};
std::vector<Control> controls(World& w) {
    std::vector<Control> out;
    for (auto* b : w.findAll<Button>())
        if (b->enabled() && b->get<RectTransform>() && b->get<RectTransform>()->canvas()) out.push_back({b->owner(), screenRect(b->owner()), false});
    for (auto* c : w.findAll<Collider2D>()) {
        if (!c->enabled() || c->isTrigger || !Camera::mainCamera()) continue;
        float x0, y0, x1, y1;
        c->bounds(x0, y0, x1, y1);
        Vec2 a = Camera::mainCamera()->worldToScreen({x0, y1, 0}), b = Camera::mainCamera()->worldToScreen({x1, y0, 0});
        float middle = (a.y + b.y) / 2;
        if (middle <= float(w.screenHeight())) out.push_back({c->owner(), {a.x, a.y, b.x - a.x, b.y - a.y}, true});
    }
    return out;
}

bool overlap(const AdService::Box& a, const AdService::Box& b) {
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

// The main menu with the shipped networks (their banner is a picture; `second`: the second
// network's too), not the silent ones a test world starts with, every load filled, the ads on
// as the consent panel turns them on, and a few seconds for the banner to come.
AdService& withShippedAds(TestWorld& w, bool second) {
    Settings::set("primary_ad_fill_rate", "1");
    if (second) Settings::set("secondary_ad_fill_rate", "1");
    AdService::of(w.world()).useNetworks(std::make_unique<LocalAdNetwork>("primary", "primary_ad", 1),
                                         second ? std::make_unique<LocalAdNetwork>("second", "secondary_ad", 2) : nullptr);
    Prefs::setInt("agreedprivacy", 1);
    w.load("Main_Page");
    w.world().find("AdManager")->get<AdManager>()->setEnabled(true);
    w.advance(3);
    return AdService::of(w.world());
}

bool pixelIs(const std::vector<unsigned char>& px, int w, Vec2 at, unsigned hex, int tolerance = 12) {
    const unsigned char* p = &px[(std::size_t(at.y) * std::size_t(w) + std::size_t(at.x)) * 4];
    int want[3] = {int(hex >> 16) & 255, int(hex >> 8) & 255, int(hex) & 255};
    for (int i = 0; i < 3; ++i)
        if (std::abs(int(p[i]) - want[i]) > tolerance) return false;
    return true;
}
}  // namespace

// In every scene, on a phone, a tablet and a landscape window: the banner's strip is kept
// from the ad manager's start, so no control moves when the banner arrives; no control lies
// within 24 points of the strip; and an interstitial's close button, with the margin it
// takes presses in, covers no control.
TEST(AdScreen, InEverySceneTheBannersStripIsKeptClearAndNothingMovesWhenItArrives) {
    struct Case {
        const char* scene;
        int product;
    } cases[] = {{"Main_Page", 0},        {"Selction", 0},        {"Cone_Selection", 1}, {"ConeMachine_Play", 1},
                 {"CupMachine_Play", 3},  {"OtherCone_play", 1},  {"ConeCupe_Play", 2},  {"CupCube_Play", 4},
                 {"Slush_Play", 6},       {"Decoration", 1}};
    for (auto [width, height] : {std::pair{1080, 1920}, std::pair{1536, 2048}, std::pair{960, 540}}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.scene) + " at " + std::to_string(width) + "x" + std::to_string(height));
            AdRun run(1, width, height);
            run.startAds();
            _Selection::scene_value = c.product;
            Cone_Seelction::coneCube_value = 1;
            run.w.load(c.scene);
            run.w.step();
            if (std::string(c.scene) == "Decoration") run.w.tap("Canvas/Buttons/Deck/Categories/Stickers");  // the tray's grid
            ASSERT_FALSE(run.ads().bannerShown());
            AdService::Box strip = run.ads().stripBox();
            ASSERT_GT(strip.h, 0) << "the strip is kept before the banner has loaded";
            EXPECT_FLOAT_EQ(strip.y + strip.h, float(height));
            const float pt = run.ads().pointSize(), clear = strip.y - 24 * pt;
            EXPECT_FLOAT_EQ(run.ads().stripClearance(), 24 * pt);
            auto before = controls(run.w.world());
            ASSERT_FALSE(before.empty());

            run.fill(*run.primary, AdFormat::Banner);
            ASSERT_TRUE(run.ads().bannerShown());
            EXPECT_FLOAT_EQ(run.ads().bannerBox().w, 320 * pt);
            EXPECT_FLOAT_EQ(run.ads().stripBox().y, strip.y);
            auto after = controls(run.w.world());
            ASSERT_EQ(after.size(), before.size());
            for (std::size_t i = 0; i < after.size(); ++i) {
                const Control& k = after[i];
                ASSERT_EQ(k.o, before[i].o);
                EXPECT_NEAR(k.box.y, before[i].box.y, 0.01f) << k.o->path() << " moved when the banner came";
                EXPECT_NEAR(k.box.x, before[i].box.x, 0.01f) << k.o->path();
                if (k.world) EXPECT_LE(k.box.centre().y, clear + 0.5f) << k.o->path();
                else EXPECT_LE(k.box.y + k.box.h, clear + 0.5f) << k.o->path() << " lies within 24 points of the strip";
            }

            run.fill(*run.primary, AdFormat::Interstitial);
            run.manager()->ShowInterstitiol();
            ASSERT_EQ(run.ads().showing(), AdService::Showing::Interstitial);
            AdService::Box close = run.ads().closeBox(), creative = run.ads().creativeBox();
            float grow = 8 * pt;
            AdService::Box reach{close.x - grow, close.y - grow, close.w + 2 * grow, close.h + 2 * grow};
            EXPECT_FALSE(overlap(reach, creative)) << "a press beside the close opens no link";
            for (const Control& k : after) EXPECT_FALSE(overlap(reach, k.box)) << "the close lies over " << k.o->path();
        }
    }
}

TEST(AdScreen, TheStripIsKeptFromTheStartSoNothingMovesWhenTheBannerArrivesAndItTakesPressesOnIt) {
    AdRun run;  // a first start: the ad manager waits for the answer about adverts
    AdService::Box unstarted = screenRect(run.w.obj("Canvas/Rate"));
    EXPECT_EQ(run.ads().bottomInset(), 0.0f);  // not started yet: the whole screen is the game's
    run.w.tap("Canvas/PrivacyMenu/Panel/Agree");
    run.w.answerGate();  // a grown-up agrees: the ad manager starts
    AdService::Box before = screenRect(run.w.obj("Canvas/Rate"));
    float strip = run.ads().stripBox().h;
    EXPECT_FLOAT_EQ(strip, 150.0f);  // 50 points of 3 pixels on a 1080 x 1920 screen
    EXPECT_FLOAT_EQ(run.ads().bottomInset(), 150.0f + 72.0f);  // and 24 points of clearance
    EXPECT_NEAR(before.y, unstarted.y - 222.0f, 0.5f);
    run.fill(*run.primary, AdFormat::Banner);
    AdService::Box after = screenRect(run.w.obj("Canvas/Rate"));
    EXPECT_NEAR(after.y, before.y, 0.01f);
    EXPECT_NEAR(after.h, before.h, 0.01f);
    EXPECT_NEAR(run.w.screenOf("Canvas/Play").y, screenRect(run.w.obj("Canvas/Play")).centre().y, 0.5f);

    // Replays find the banner by name; a part not on screen is an error that says so.
    Vec2 at = Replay::screenPoint(run.w.world(), "overlay:banner", "here");
    EXPECT_FLOAT_EQ(at.y, run.ads().bannerBox().centre().y);
    EXPECT_THROW(Replay::screenPoint(run.w.world(), "overlay:close", "here"), ReplayError);

    // A press in the strip goes to the banner, not to the game beneath it.
    AdService::Box s = run.ads().stripBox();
    run.w.tapAt({s.x + 8, s.y + s.h / 2});  // beside the banner: taken, and nothing happens
    run.w.step();
    EXPECT_TRUE(Links::opened().empty());
    run.w.tap("Canvas/Rate");
    EXPECT_TRUE(run.w.shown("Canvas/rateus"));
}

// The second tap of a child closing an advert reaches nothing: presses are ignored for 0.4 s
// after it closes (on the clock: the game's own time stood still under the advert).
TEST(AdScreen, APressJustAfterAnAdvertClosesReachesNothing) {
    struct Case {
        bool video;
        double after;  // seconds from the close to the press
        bool reaches;
    } cases[] = {{false, 0.2, false}, {false, 0.5, true}, {true, 0.2, false}, {true, 0.5, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.video ? "rewarded video" : "interstitial") + ", a press " + std::to_string(c.after) + " s after");
        AdRun run(1);
        run.startAds();
        if (c.video) {
            run.fill(*run.primary, AdFormat::Rewarded);
            run.manager()->rewardBasedVideo->show();
        } else {
            run.fill(*run.primary, AdFormat::Interstitial);
            run.manager()->ShowInterstitiol();
        }
        ASSERT_NE(run.ads().showing(), AdService::Showing::Nothing);
        run.tapCloseWhenOffered();
        ASSERT_EQ(run.ads().showing(), AdService::Showing::Nothing);
        EXPECT_TRUE(run.ads().inGraceAfterClose());
        run.w.advance(c.after);
        run.w.tap("Canvas/Sound/On");
        EXPECT_EQ(!run.w.shown("Canvas/Sound/On"), c.reaches) << "the sound switch";
        EXPECT_FALSE(run.ads().inGraceAfterClose() && c.reaches);
    }
}

TEST(AdScreen, AnInterstitialHoldsTheGamesTimeAndSoundsAndOffersItsCloseWithinFiveSeconds) {
    AdRun run(1);
    run.startAds();
    run.fill(*run.primary, AdFormat::Interstitial);
    run.w.tap("Canvas/Play");  // the selection would load 1 s later
    double t0 = Time::now();
    run.manager()->ShowInterstitiol();
    EXPECT_TRUE(run.ads().holdsTime());
    EXPECT_TRUE(Audio::pausedAll());

    run.w.advance(2.9);
    EXPECT_FALSE(run.ads().closeOffered());
    Vec2 at;
    EXPECT_FALSE(run.ads().point("close", at));
    run.w.tapAt(run.ads().closeBox().centre());  // not there yet: nothing
    EXPECT_EQ(run.ads().showing(), AdService::Showing::Interstitial);
    run.w.advance(0.2);
    EXPECT_TRUE(run.ads().closeOffered());
    EXPECT_LE(std::stof(Settings::get("ad_close_delay")), 5.0f);
    EXPECT_EQ(run.w.scene(), "Main_Page");  // the delayed call waits
    EXPECT_DOUBLE_EQ(Time::now(), t0);

    run.tapClose();
    EXPECT_FALSE(run.ads().holdsTime());
    EXPECT_FALSE(Audio::pausedAll());
    run.w.advance(0.8);
    EXPECT_EQ(run.w.scene(), "Main_Page");
    run.w.advance(0.3);
    EXPECT_EQ(run.w.scene(), "Selction");
}

// Whatever "ad_close_delay" says, an interstitial's close button is there by 5 s and closes
// it: a delay above the cap, on it, far above it, infinite or not a number at all; one below
// it is kept, one below zero means at once, and one that cannot be read is the usual 3 s.
TEST(AdScreen, AnInterstitialsCloseIsThereByFiveSecondsWhateverTheSettingSays) {
    struct Case {
        const char* setting;
        double offeredAt;  // seconds after the advert is shown
    } cases[] = {{"3", 3},      {"4.9", 4.9},   {"5", 5},       {"5.01", 5},      {"6", 5},       {"30", 5},
                 {"1e9", 5},    {"1e40", 5},    {"inf", 5},     {"infinity", 5},  {"nan", 3},     {"-nan", 3},
                 {"0", 0},      {"-2", 0},      {"-inf", 0},    {"", 3},          {"soon", 3},    {"7 s", 3}};
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string("ad_close_delay \"") + c.setting + "\"");
        AdRun run(1);
        Settings::set("ad_close_delay", c.setting);
        run.startAds();
        run.fill(*run.primary, AdFormat::Interstitial);
        run.manager()->ShowInterstitiol();
        ASSERT_EQ(run.ads().showing(), AdService::Showing::Interstitial);
        int frame = 0;  // the first frame the close button is on the screen
        Vec2 at;
        while (!run.ads().point("close", at) && frame < 6 * 60) {
            run.w.step();
            ++frame;
        }
        EXPECT_LE(frame, 5 * 60) << "no close button by 5 s";
        EXPECT_NEAR(frame / 60.0, c.offeredAt, 1.5 / 60);
        EXPECT_TRUE(run.ads().closeOffered());
        run.tapClose();
        EXPECT_EQ(run.ads().showing(), AdService::Showing::Nothing);
    }
}

TEST(AdScreen, AFullScreenAdvertTakesEveryPressAndItsCreativeOpensOnlyAnAllowedLink) {
    struct Case {
        const char* link;
        bool opened;
    } cases[] = {{"https://plimbo.org/games/fruit-garden", true}, {"javascript:alert(1)", false}, {"file:///etc/passwd", false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        AdRun run(1);
        run.startAds();
        run.primary->creative->link = c.link;
        run.fill(*run.primary, AdFormat::Interstitial);
        run.manager()->ShowInterstitiol();
        run.w.tap("Canvas/Sound/On");  // under the advert
        run.w.tap("Canvas/Rate");
        EXPECT_TRUE(run.w.shown("Canvas/Sound/On"));
        EXPECT_FALSE(run.w.shown("Canvas/rateus"));
        Links::clearOpened();  // Rate lies under the creative
        if (ParentalGate::showing()) run.w.tap("ParentalGate/Panel/Close");  // and its link asked the gate

        Vec2 at;
        ASSERT_TRUE(run.ads().point("creative", at));
        run.w.tapAt(at);
        EXPECT_EQ(ParentalGate::showing(), c.opened);
        if (c.opened) run.w.answerGate(true);  // the grown-ups' gate before the advert's page
        EXPECT_EQ(Links::opened().size(), c.opened ? 1u : 0u);
        EXPECT_EQ(run.ads().showing(), AdService::Showing::Interstitial);  // it stays until closed
    }
}

TEST(AdScreen, ARewardedVideoFillsItsRingOverItsLengthAndRewardsOnlyAtItsEnd) {
    AdRun run(1);
    run.startAds();
    run.primary->creative->seconds = 8;
    run.fill(*run.primary, AdFormat::Rewarded);
    int rewards = 0;
    run.manager()->rewardBasedVideo->rewarded.subscribe([&](AdUnit&, const AdReward&) { ++rewards; });
    run.manager()->rewardBasedVideo->show();
    EXPECT_TRUE(run.ads().closeOffered());  // a video can be left at any time
    run.w.advance(4);
    EXPECT_NEAR(run.ads().videoProgress(), 0.5f, 0.01f);
    EXPECT_EQ(rewards, 0);
    run.w.advance(4.1);
    EXPECT_TRUE(run.ads().videoEnded());
    EXPECT_EQ(rewards, 1);
    run.w.advance(3);
    EXPECT_EQ(rewards, 1);
    EXPECT_TRUE(run.ads().holdsTime());  // until the player closes it
}

// "Reward unlocked!" sits beside the advert's label at the top, as wide as its words need on
// a phone and in a wide window alike (not a bar across the whole top).
TEST(AdScreen, TheRewardBadgeKeepsItsSizeBesideTheRing) {
    for (auto [width, height] : {std::pair{1080, 1920}, {1920, 1080}, {1200, 300}}) {
        SCOPED_TRACE(std::to_string(width) + "x" + std::to_string(height));
        AdRun run(1, width, height);
        run.startAds();
        run.primary->creative->seconds = 2;
        run.fill(*run.primary, AdFormat::Rewarded);
        run.manager()->rewardBasedVideo->show();
        EXPECT_EQ(run.ads().rewardBadgeBox().w, 0);  // not before the reward
        run.w.advance(2.2);
        ASSERT_TRUE(run.ads().videoEnded());
        AdService::Box b = run.ads().rewardBadgeBox(), ring = run.ads().ringBox(), close = run.ads().closeBox();
        float pt = run.ads().pointSize();
        ASSERT_GT(b.w, 0);
        EXPECT_GT(b.x, ring.x + ring.w);
        EXPECT_LT(b.x + b.w, float(width));
        EXPECT_FALSE(overlap(b, close));
        EXPECT_GE(b.w, 150 * pt);  // room for the words at their full size
        EXPECT_LE(b.w, 200 * pt);
    }
}

// The shipped networks and creatives, drawn at the two screen sizes we check by eye.
TEST(AdScreen, TheShippedAdvertsAreDrawnOverEverythingAndMarkedAsAdverts) {
    const char* shots = std::getenv("PLIMBO_AD_SHOTS");
    std::vector<std::pair<int, int>> sizes{{1080, 1920}};
    if (shots) sizes.push_back({1536, 2048});  // the tablet's look, when asked for by eye
    for (auto [w_, h_] : sizes) {
        const int width = w_, height = h_;  // plain names: clang 14 lambdas cannot capture bindings
        std::string size = std::to_string(width) + "x" + std::to_string(height);
        SCOPED_TRACE(size);
        Offscreen canvas(width, height);
        ASSERT_TRUE(canvas.ok());
        TestWorld w(shippedAssets(), width, height);
        Renderer renderer(canvas.renderer(), w.world());  // drawn only for the frames looked at
        AdService& ads = withShippedAds(w, true);
        ASSERT_TRUE(ads.bannerShown());
        auto shot = [&](const std::string& name, const std::function<void(const std::vector<unsigned char>&)>& check) {
            w.world().setRenderer(&renderer);
            w.step();
            w.world().setRenderer(nullptr);
            std::vector<unsigned char> px;
            int pw = 0, ph = 0;
            ASSERT_TRUE(renderer.readPixels(px, pw, ph));
            check(px);
            if (shots) renderer.savePng(std::string(shots) + "/" + name + "_" + size + ".png");
        };
        // The strip is the banner's from edge to edge: nothing of the menu shows in it.
        shot("banner_menu", [&](const std::vector<unsigned char>& px) {
            AdService::Box s = ads.stripBox();
            EXPECT_TRUE(pixelIs(px, width, {s.x + 2, s.y + s.h - 3}, 0xfff4e0));
            EXPECT_TRUE(pixelIs(px, width, {s.x + s.w - 3, s.y + s.h / 2}, 0xfff4e0));
        });

        if (shots) {  // the product selection too, with its mascot, when looked at by eye
            w.load("Selction");
            w.advance(0.5);
            shot("banner_selection", [&](const std::vector<unsigned char>&) {});
        }
        _Selection::scene_value = 1;
        Cone_Seelction::coneCube_value = 2;
        w.load("ConeMachine_Play");
        w.advance(0.5);
        shot("banner_station", [&](const std::vector<unsigned char>&) { EXPECT_TRUE(ads.bannerShown()); });

        AdManager::Instance->ShowInterstitiol();
        w.advance(3.2);
        shot("interstitial", [&](const std::vector<unsigned char>& px) {
            ASSERT_TRUE(ads.closeOffered());
            AdService::Box c = ads.closeBox();
            EXPECT_TRUE(pixelIs(px, width, {c.x + c.w * 0.25f, c.y + c.h * 0.25f}, 0xffffff, 30));  // the white close button
        });
        Vec2 close;
        ASSERT_TRUE(ads.point("close", close));
        w.tapAt(close);
        w.advance(0.5);
        ASSERT_EQ(ads.showing(), AdService::Showing::Nothing);

        AdManager::Instance->ShowRewardedVedio(nullptr, 0);
        w.advance(4);
        shot("rewarded", [&](const std::vector<unsigned char>& px) {
            ASSERT_EQ(ads.showing(), AdService::Showing::RewardedVideo);
            AdService::Box ring = ads.ringBox();
            // The ring's filled part starts at the top and runs clockwise.
            EXPECT_TRUE(pixelIs(px, width, {ring.x + ring.w * 0.55f, ring.y + 2 * ads.pointSize()}, 0xffd23f, 40));
        });
        if (shots) {  // its end, when looked at by eye
            w.advance(7);
            shot("rewarded_end", [&](const std::vector<unsigned char>&) { EXPECT_TRUE(ads.videoEnded()); });
        }
    }
}

TEST(AdScreen, TheBannerShownOverEverySceneIsNotMadeAgainWhenTheSceneChanges) {
    TestWorld w(shippedAssets(), 1080, 1920);
    Renderer& r = w.drawFrames();
    AdService& ads = withShippedAds(w, false);
    ASSERT_TRUE(ads.bannerShown());
    const long long made = r.picturesMadeOnTheSpot();
    int pw = 0, ph = 0;
    auto before = w.pixels(pw, ph);
    w.load("Selction");
    ASSERT_TRUE(ads.bannerShown());
    EXPECT_EQ(r.picturesMadeOnTheSpot(), made);
    // The strip along the bottom looks as it did over the menu.
    auto after = w.pixels(pw, ph);
    AdService::Box s = ads.stripBox();
    ASSERT_GT(s.h, 0);
    for (int y = int(std::ceil(s.y)); y < ph; ++y)
        ASSERT_TRUE(std::equal(before.begin() + std::ptrdiff_t(y) * pw * 4, before.begin() + std::ptrdiff_t(y + 1) * pw * 4,
                               after.begin() + std::ptrdiff_t(y) * pw * 4))
            << "row " << y;
}

// The banner's pictures stay while it is shown, though a frame that leaves its strip as it was
// does not draw it again: a scene whose own pictures pass the bound lets its stale ones go,
// not the banner's, which would be made again on the spot each time its strip is drawn.
TEST(AdScreen, TheBannerKeepsItsPicturesWhileFramesLeaveItsStripAsItWas) {
    TestWorld w(shippedAssets(), 1080, 1920);
    Renderer& r = w.drawFrames();
    AdService& ads = withShippedAds(w, false);
    ASSERT_TRUE(ads.bannerShown());
    // On the menu, two more full-screen pictures drawn behind the backdrop: the scene's own
    // pictures pass the bound.
    w.fixture(R"({"objects": [
        {"name": "ExtraA", "components": [{"type": "SpriteRenderer", "sprite": "bg_select", "sortingOrder": -200}]},
        {"name": "ExtraB", "components": [{"type": "SpriteRenderer", "sprite": "bg_kitchen", "sortingOrder": -201}]}]})");
    w.step(int(PictureStore::kStaleDraws) + 10);
    ASSERT_GT(r.textureBytes(), PictureStore::kTextureBytes);
    const long long made = r.picturesMadeOnTheSpot();
    for (int i = 0; i < 3; ++i) {
        r.redrawNext();  // all of the frame, the banner's strip too
        w.step(int(PictureStore::kStaleDraws) + 2);
    }
    EXPECT_EQ(r.picturesMadeOnTheSpot(), made);
}

// A window showing a banner rests between the banner's pictures: a frame that would draw what
// the last one drew is not drawn again, and each new picture of a moving banner is drawn, as a
// whole draw shows it.
TEST(AdScreen, AWindowRestsUnderABannerAndDrawsEachNewPictureOfIt) {
    const int width = 540, height = 960;
    AdRun run(1, width, height);
    auto moving = std::make_shared<AdCreative>();
    moving->id = "two_pictures";
    moving->format = AdFormat::Banner;
    moving->frames = {Assets::spriteIn("ads", "banner_garden"), Assets::spriteIn("ads", "banner_bubbles")};
    moving->fps = 1;
    moving->title = {"Two pictures", {0.17f, 0.16f, 0.6f, 0.68f}};
    moving->link = "https://plimbo.org/games/fruit-garden";
    run.primary->creative = moving;
    run.startAds();
    run.fill(*run.primary, AdFormat::Banner);
    ASSERT_TRUE(run.ads().bannerShown());
    _Selection::scene_value = 1;
    run.w.load("Cone_Selection");  // a scene where nothing moves once it has begun
    Offscreen canvas(width, height), plainCanvas(width, height);
    Renderer resting(canvas.renderer(), run.w.world()), plain(plainCanvas.renderer(), run.w.world());
    resting.restWhenStill(true);
    plain.useCaches(false);
    run.w.world().setRenderer(&resting);
    run.w.advance(1.0);
    int drawn = 0;
    for (int i = 0; i < 150; ++i) {  // two and a half seconds: two new pictures
        run.w.step();
        if (!resting.drewLastFrame()) continue;
        ++drawn;
        plain.draw();
        // Labels are composed with their outlines once in one, blended copy by copy in the
        // other: their edges may round apart by a few units, nothing else differs.
        FrameDifference d = compareFrames(readFrame(resting), readFrame(plain));
        EXPECT_LE(d.largest, 6) << "frame " << i;
        EXPECT_LT(d.pixels, width * height / 50) << "frame " << i;
    }
    EXPECT_GE(drawn, 2);
    EXPECT_LE(drawn, 6);
    run.w.world().setRenderer(nullptr);
}
