/*
 * Runs adverts over a World: loads them from two networks, shows a banner strip or one full-screen
 * advert, takes the presses on them and draws them. An answer from a network may come on any
 * thread, so it is posted to the main thread, where it is dropped if the service has gone. A
 * loaded creative moves from its unit or placement into full_, and closeFull() ends it and reports
 * the outcome. frame() advances clock_, on which close delays, video progress, retries and the
 * grace after closing are measured. Boxes are worked out afresh from the screen size, and presses
 * and drawing use the same ones.
 */
#include "platform/outside/ad_screen.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "platform/audio/audio.h"
#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/outside/links.h"
#include "platform/render/renderer.h"
#include "platform/render/shapes.h"
#include "platform/scene/world.h"

namespace {
// Takes 0xRRGGBB, with alpha apart: 0x4a2a5a gives 74, 42 and 90, each divided by 255.
Color rgba(unsigned hex, float a = 1) {
    return {float((hex >> 16) & 255) / 255.0f, float((hex >> 8) & 255) / 255.0f, float(hex & 255) / 255.0f, a};
}
// The reverse of rgba() as 0xRRGGBBAA, the form textTexture() is given. The added 0.5 rounds to
// the nearest step, so kInk comes back as 0x4a2a5aff and not a step darker through float error.
unsigned packed(Color c) {
    auto b = [](float v) { return unsigned(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    return (b(c.r) << 24) | (b(c.g) << 16) | (b(c.b) << 8) | b(c.a);
}

const Color kInk = rgba(0x4a2a5a);        // the dark of the game's art
const Color kBadge = rgba(0xffd23f);      // the yellow of the "Ad" label
const Color kBackdrop = rgba(0x2b1738);
const Color kStrip = rgba(0xfff4e0);
const Color kWhite = rgba(0xffffff);

// Centres one line of words on (cx, cy). The size is rounded to a whole pixel and kept to 6 or
// more; w and h come back from the renderer as the size of the finished texture, which is drawn
// unscaled.
void text(Renderer& r, const std::string& s, float px, bool bold, Color c, float cx, float cy) {
    int w = 0, h = 0;
    if (SDL_Texture* t = r.textTexture(s, std::max(6, int(std::lround(px))), bold, packed(c), w, h)) {
        SDL_FRect d{std::round(cx - float(w) / 2), std::round(cy - float(h) / 2), float(w), float(h)};
        SDL_RenderCopyF(r.sdl(), t, nullptr, &d);
    }
}

// Asks for the sprite at the rounded size it is drawn at, so it is not stretched. A box under a
// pixel either way draws nothing.
void picture(Renderer& r, const SpriteAsset& s, const AdService::Box& b) {
    if (b.w < 1 || b.h < 1) return;
    if (SDL_Texture* t = r.texture(s, int(std::lround(b.w)), int(std::lround(b.h)))) {
        SDL_FRect d{std::round(b.x), std::round(b.y), std::round(b.w), std::round(b.h)};
        // An SDL texture keeps its alpha and colour modulation until they are set again, so both
        // are reset before the copy.
        SDL_SetTextureAlphaMod(t, 255);
        SDL_SetTextureColorMod(t, 255, 255, 255);
        SDL_RenderCopyF(r.sdl(), t, nullptr, &d);
    }
}

// The creative's picture (the frame due at time t) and its words.
void creative(Renderer& r, const AdCreative& c, const AdService::Box& b, double t, float radius) {
    // Time times fps, cut to a whole number, wraps round the frames: at 2 a second with 3 frames,
    // t = 1.7 gives 3, which is frame 0 again. A negative time counts as 0. Without frames a plain
    // pink panel takes the picture's place.
    if (!c.frames.empty()) picture(r, *c.frames[std::size_t(std::max(0.0, t) * c.fps) % c.frames.size()], b);
    else shapes::roundRect(r.sdl(), b.x, b.y, b.w, b.h, radius, rgba(0xff9ec7));
    for (const AdCreative::Words* w : {&c.title, &c.button}) {
        if (w->text.empty()) continue;
        AdService::Box box{b.x + w->box[0] * b.w, b.y + w->box[1] * b.h, w->box[2] * b.w, w->box[3] * b.h};
        // As large as the box allows: its height, less for words that would not fit across.
        float px = box.h * (w == &c.button ? 0.6f : 0.7f);
        int tw = 0, th = 0;
        // A first rendering only measures the words. If they pass 94% of the box's width the size
        // shrinks in proportion: words 188 wide in a box of 100 are drawn at half the size.
        if (!r.textTexture(w->text, std::max(6, int(px)), true, packed(kInk), tw, th)) continue;
        if (float(tw) > box.w * 0.94f) px *= box.w * 0.94f / float(tw);
        text(r, w->text, px, true, kInk, box.x + box.w / 2, box.y + box.h / 2);
    }
}

// The "Ad" label: a yellow pill with dark letters, its top left at (x, y).
void adLabel(Renderer& r, float x, float y, float pt, const std::string& label) {
    // Labels of more than two letters get the wide pill. rewardBadgeBox() counts on the same 62
    // and 34 points to start clear of the label, so change them together.
    float h = 20 * pt, w = (label.size() > 2 ? 62 : 34) * pt;
    shapes::roundRect(r.sdl(), x, y, w, h, h / 2, kBadge);
    text(r, label, 13 * pt, true, kInk, x + w / 2, y + h / 2);
}

// The banner's "Ad" mark: a plain dark box with white letters, square-cornered, nothing like
// the game's round buttons; its top left at (x, y).
void bannerMark(Renderer& r, float x, float y, float pt) {
    float h = 16 * pt, w = 26 * pt;
    shapes::roundRect(r.sdl(), x, y, w, h, 2 * pt, rgba(0x3a3a3a));
    text(r, "Ad", 11 * pt, true, kWhite, x + w / 2, y + h / 2);
}

// Points of clear screen kept between the banner's strip and the game's picture, so that a
// finger aimed at a control low in the picture does not land on the banner.
constexpr float kStripClearance = 24;
// Seconds after a full-screen advert closes in which presses reach nothing: the second tap
// of a child closing it lands on neither the advert nor the game.
constexpr double kAfterCloseGrace = 0.4;
}  // namespace

// ---- making and finding ------------------------------------------------------------------

AdService* AdService::find(World& w) { return dynamic_cast<AdService*>(w.overlay()); }

// Makes the service on first use and hands it to the world as its overlay. The world owns it from
// then on, and the plain pointer is taken before the move empties s.
AdService& AdService::of(World& w) {
    if (AdService* s = find(w)) return *s;
    auto s = std::make_unique<AdService>(w);
    AdService* raw = s.get();
    w.setOverlay(std::move(s));
    return *raw;
}

AdService& AdService::current() { return of(World::current()); }

// With a fixed seed the second network gets the next number, so the two do not draw the same
// random sequence. Seed 0 means random and stays 0 for both.
AdService::AdService(World& w) : world_(w), alive_(std::make_shared<bool>(true)) {
    unsigned seed = w.options().seed;
    primary_ = std::make_unique<LocalAdNetwork>("primary", "primary_ad", seed);
    second_ = std::make_unique<LocalAdNetwork>("second", "secondary_ad", seed ? seed + 1 : 0);
}

AdService::~AdService() {
    *alive_ = false;
    // An advert still on screen has paused the sound, and closeFull() will not run for it any
    // more.
    if (full_) Audio::pauseAll(false);
}

// Call it before the networks are initialized. A null argument leaves that network as it is.
void AdService::useNetworks(std::unique_ptr<AdNetwork> primary, std::unique_ptr<AdNetwork> second) {
    // A network that has started keeps running as it is.
    if (primary && !primaryStarted_) primary_ = std::move(primary);
    if (second && !secondStarted_) second_ = std::move(second);
    // A network that was taken has left its pointer null, so this reports just one that was
    // refused, which is destroyed on return.
    if ((primary && primaryStarted_) || (second && secondStarted_)) Log::error("ads: a network that has started is not replaced");
}

// Hands f to the world's queue, bound to the life of this service. The weak pointer fails once
// alive_ is gone, and the flag covers the time while the destructor is still at work.
void AdService::post(std::function<void()> f) {
    std::weak_ptr<bool> alive = alive_;
    world_.post([alive, f = std::move(f)] {
        if (auto a = alive.lock(); a && *a) f();
    });
}

float AdService::stripClearance() const { return kStripClearance * pointSize(); }

// A negative closedAt_ means no advert has closed yet. After a close at 10.0 a press at 10.3 is
// inside the grace and one at 10.4 is not; the small margin absorbs the rounding of a clock summed
// from frame times.
bool AdService::inGraceAfterClose() const { return closedAt_ >= 0 && clock_ - closedAt_ < kAfterCloseGrace - 1e-9; }

// ---- the networks ------------------------------------------------------------------------

void AdService::initializePrimary(const std::string& appId) {
    if (primaryStarted_) {
        Log::engine("ads: primary network: already started");
        return;
    }
    // From here load() passes requests to the network, and useNetworks() no longer replaces it.
    primaryStarted_ = true;
    Log::engine("ads: primary network: started with application id \"" + appId + "\"");
    primary_->initialize(appId, false);
}

// Starts the second network once and begins loading each of its placements straight away. Until
// then placements_ is empty, so placementReady() is false and showPlacement() fails.
void AdService::initializeSecond(const std::string& gameId, bool testMode) {
    if (secondStarted_) {
        Log::engine("ads: second network: already started");
        return;
    }
    secondStarted_ = true;
    testMode_ = testMode;
    Log::engine("ads: second network: started with game id \"" + gameId + "\"" + (testMode ? " in test mode" : ""));
    second_->initialize(gameId, testMode);
    for (auto& p : second_->placements()) {
        // The entry must exist before loadPlacement(), which finds it by name.
        placements_.push_back({p, Placement{}});
        loadPlacement(p);
    }
}

// Banners are held weakly: whoever made one keeps it alive, and dropping it gives the strip back.
// Dead entries are cleared as a new one is added.
void AdService::addBanner(const std::shared_ptr<AdBanner>& b) {
    std::erase_if(banners_, [](auto& w) { return w.expired(); });
    banners_.push_back(b);
}

// One rewarded video is shared by all callers, made when first asked for.
AdRewardedVideo& AdService::rewardedVideo() {
    if (!rewarded_) rewarded_ = std::shared_ptr<AdRewardedVideo>(new AdRewardedVideo());
    return *rewarded_;
}

void AdService::logRequest(const AdUnit& unit, const AdRequest& request, const char* note) {
    Log::engine("ads: primary network: " + std::string(adFormatName(unit.format())) + " request for unit \"" + unit.unitId() +
                "\", extras: " + request.extrasText() + note);
}

void AdService::load(AdUnit& unit, const AdRequest& request) {
    // A second request for a rewarded video is ignored while one is under way. The other formats
    // go ahead, and the newer request replaces the older through its serial.
    if (unit.format() == AdFormat::Rewarded && unit.loading_) {
        logRequest(unit, request, " (one is on its way already)");
        return;
    }
    logRequest(unit, request, "");
    unit.loading_ = true;
    // The answer carries this number and counts only if the unit still has it. If load 7 is
    // followed by load 8, the answer to 7 is dropped whenever it arrives.
    long long serial = unit.loadSerial_ = ++loadSerial_;
    std::weak_ptr<AdUnit> weak = unit.shared_from_this();
    if (!primaryStarted_) {
        // This failure goes through post() like a network's answer, so listeners hear of it in the
        // same way.
        post([weak, serial] {
            auto u = weak.lock();
            if (!u || u->loadSerial_ != serial) return;
            u->loading_ = false;
            Log::engine(std::string("ads: primary network: ") + adFormatName(u->format()) + " failed to load: the network is not started");
            u->failedToLoad.raise(*u, {"Network not initialised"});
        });
        return;
    }
    // The network may answer on any thread: the answer is handed to the main thread.
    World* w = &world_;
    // The network's thread touches nothing of the service: it just posts a copy of the result, and
    // the checks run inside the posted function. The world is held by a bare pointer, so it must
    // exist whenever a network answers.
    std::weak_ptr<bool> alive = alive_;
    primary_->load(unit.format(), unit.unitId(), request, [w, alive, weak, serial](const AdLoadResult& r) {
        w->post([alive, weak, serial, r] {
            auto a = alive.lock();
            auto u = weak.lock();
            if (!a || !*a || !u || u->loadSerial_ != serial) return;
            u->loading_ = false;
            std::string what = std::string("ads: primary network: ") + adFormatName(u->format()) + " for unit \"" + u->unitId() + "\" ";
            if (r.creative) {
                // The state is set before the event is raised, so a listener may call show() at
                // once.
                u->loaded_ = true;
                u->creative_ = r.creative;
                Log::engine(what + "loaded (" + r.creative->id + ")");
                u->loaded.raise(*u, {});
            } else {
                // A failed reload also withdraws an earlier advert. A banner then leaves
                // shownBanner(), but keptBanner() still finds it and its strip stays.
                u->loaded_ = false;
                Log::engine(what + "failed to load: " + r.error);
                u->failedToLoad.raise(*u, {r.error});
            }
        });
    });
}

void AdService::show(AdUnit& unit) {
    const char* what = adFormatName(unit.format());
    if (!unit.loaded_ || !unit.creative_) {
        Log::engine(std::string("ads: primary network: ") + what + " not shown: none has loaded");
        return;
    }
    // Refusing here leaves the unit loaded, so it can be shown once the other advert has closed.
    if (full_) {
        Log::engine(std::string("ads: primary network: ") + what + " not shown: another advert is on screen");
        return;
    }
    unit.loaded_ = false;  // each ad shows once
    auto f = std::make_unique<Full>();
    f->kind = unit.format() == AdFormat::Rewarded ? Showing::RewardedVideo : Showing::Interstitial;
    // Moving the creative out frees the unit to load its next advert while this one is on screen.
    f->creative = std::move(unit.creative_);
    f->unit = unit.shared_from_this();
    startFull(std::move(f));
    std::weak_ptr<AdUnit> weak = unit.shared_from_this();
    post([weak] {
        if (auto u = weak.lock()) u->opening.raise(*u, {});
    });
}

bool AdService::placementReady(const std::string& placement) const {
    for (auto& [name, p] : placements_)
        if (name == placement) return p.ready != nullptr;
    return false;
}

// Does nothing for a placement that is loading or ready, or for an unknown name, so it can be
// called freely.
void AdService::loadPlacement(const std::string& placement) {
    for (auto& [name, p] : placements_) {
        if (name != placement || p.loading || p.ready) continue;
        p.loading = true;
        // Below zero means that no retry is waiting; a failure sets the time again.
        p.retryAt = -1;
        AdRequest request = AdRequestBuilder().forChildren().build();
        Log::engine("ads: second network: loading placement \"" + placement + "\", extras: " + request.extrasText());
        World* w = &world_;
        std::weak_ptr<bool> alive = alive_;
        second_->load(AdFormat::Rewarded, placement, request, [this, w, alive, placement](const AdLoadResult& r) {
            w->post([this, alive, placement, r] {
                auto a = alive.lock();
                if (!a || !*a) return;
                // The entry is looked up again by name, because placements_ may have grown and
                // moved since the request was made.
                for (auto& [n, q] : placements_) {
                    if (n != placement) continue;
                    q.loading = false;
                    if (r.creative) {
                        q.ready = r.creative;
                        Log::engine("ads: second network: placement \"" + placement + "\" is ready (" + r.creative->id + ")");
                    } else {
                        // A load that fails at clock 20 is asked for again by the first frame() at
                        // 35 or later.
                        q.retryAt = clock_ + 15.0;  // as a phone's network tries again later
                        Log::engine("ads: second network: placement \"" + placement + "\" failed to load: " + r.error);
                    }
                }
            });
        });
    }
}

// Shows a ready placement. The outcome reaches the callback through post(): Failed from here, or
// Finished or Skipped from closeFull().
void AdService::showPlacement(const std::string& placement, const AdShowOptions& options) {
    // Copied, as the caller's options may be gone by the time the callback runs.
    auto result = options.resultCallback;
    auto fail = [&](const std::string& why) {
        Log::engine("ads: second network: placement \"" + placement + "\" not shown: " + why);
        if (result) post([result] { result(AdShowResult::Failed); });
    };
    if (full_) return fail("another advert is on screen");
    for (auto& [name, p] : placements_) {
        if (name != placement) continue;
        if (!p.ready) return fail("not ready");
        auto f = std::make_unique<Full>();
        f->kind = Showing::RewardedVideo;
        f->creative = std::move(p.ready);
        f->second = true;
        f->placement = placement;
        f->result = result;
        // Must be empty before loadPlacement() below, which passes over a placement that is ready.
        p.ready = nullptr;
        startFull(std::move(f));
        loadPlacement(placement);  // the next one loads while this one plays
        return;
    }
    fail("no such placement");
}

// ---- the full-screen advert --------------------------------------------------------------

void AdService::startFull(std::unique_ptr<Full> f) {
    // The times of an advert count from here, by the service's own clock.
    f->started = clock_;
    full_ = std::move(f);
    // A press begun before the advert came up is forgotten, so lifting that finger does nothing to
    // it.
    pressed_ = Target::None;
    Audio::pauseAll(true);
    const char* what = full_->kind == Showing::Interstitial ? "interstitial" : "rewarded video";
    Log::engine(std::string("ads: ") + (full_->second ? "second" : "primary") + " network: " + what + " shown (" + full_->creative->id + ")");
}

double AdService::elapsed() const { return full_ ? clock_ - full_->started : 0; }

// Seconds before an interstitial may be closed, 3 when the setting is empty or is not wholly a
// number: "2.5" gives 2.5, "4s" gives 3, "9" gives 5 and "-1" gives 0.
float AdService::closeDelay() const {
    std::string v = Settings::get("ad_close_delay");
    char* end = nullptr;
    float d = v.empty() ? 3.0f : std::strtof(v.c_str(), &end);
    if (!v.empty() && (!end || *end || std::isnan(d))) d = 3.0f;  // "nan" reads whole, yet no wait reaches it
    return std::clamp(d, 0.0f, 5.0f);  // the stores' rule for children's games: within 5 s
}

// A video may be closed from its first moment, at the cost of the reward if it has not ended. An
// interstitial waits out closeDelay().
bool AdService::closeOffered() const {
    if (!full_) return false;
    if (full_->kind == Showing::RewardedVideo) return true;
    return elapsed() + 1e-9 >= closeDelay();
}

bool AdService::videoEnded() const { return full_ && full_->rewardGiven; }

float AdService::videoProgress() const {
    if (!full_ || full_->kind != Showing::RewardedVideo) return 0;
    // The floor keeps the division sound for a creative with no length, which counts as watched
    // after 0.1 seconds. A 15 second video is at 0.4 after 6.
    float len = std::max(0.1f, full_->creative->seconds);
    return std::clamp(float(elapsed()) / len, 0.0f, 1.0f);
}

void AdService::closeFull() {
    if (!full_) return;
    // Taken out of full_ first, so the service already counts as free of adverts and a second call
    // does nothing.
    std::unique_ptr<Full> f = std::move(full_);
    // Starts the grace in which presses reach nothing.
    closedAt_ = clock_;
    pressed_ = Target::None;
    Audio::pauseAll(false);
    bool finished = f->rewardGiven;
    const char* what = f->kind == Showing::Interstitial ? "interstitial" : "rewarded video";
    std::string how = f->kind == Showing::Interstitial ? "closed" : finished ? "closed after its end" : "closed before its end";
    Log::engine(std::string("ads: ") + (f->second ? "second" : "primary") + " network: " + what + " " + how);
    // The second network reports the whole outcome here. For the primary one the reward was raised
    // by frame() as the video ended, and closing adds just the closed event.
    if (f->second) {
        if (auto result = f->result) post([result, finished] { result(finished ? AdShowResult::Finished : AdShowResult::Skipped); });
    } else {
        std::weak_ptr<AdUnit> weak = f->unit;
        post([weak] {
            if (auto u = weak.lock()) u->closed.raise(*u, {});
        });
    }
}

void AdService::frame(double dt) {
    // The clock moves first, so the retries and the video's end below are judged by this frame's
    // time.
    clock_ += dt;
    primary_->frame(dt);
    second_->frame(dt);
    for (auto& [name, p] : placements_)
        if (!p.ready && !p.loading && p.retryAt >= 0 && clock_ >= p.retryAt) loadPlacement(name);
    // rewardGiven is set the first time the end is reached, so one showing earns one reward. It is
    // given at the end of the video, not at its closing.
    if (full_ && full_->kind == Showing::RewardedVideo && !full_->rewardGiven && videoProgress() >= 1.0f) {
        full_->rewardGiven = true;
        Log::engine(std::string("ads: ") + (full_->second ? "second" : "primary") + " network: rewarded video watched to its end");
        if (!full_->second) {
            std::weak_ptr<AdUnit> weak = full_->unit;
            post([weak] {
                if (auto u = weak.lock())
                    if (auto* v = dynamic_cast<AdRewardedVideo*>(u.get())) v->rewarded.raise(*u, {"reward", 1});
            });
        }
    }
}

void AdService::openLink(const std::string& link) {
    Log::engine("ads: the advert's link was tapped: " + link);
    Links::open(link);
}

// ---- the banner --------------------------------------------------------------------------

std::shared_ptr<AdBanner> AdService::shownBanner() const {
    // The earliest made banner that has an advert wins when several are alive.
    for (auto& w : banners_)
        if (auto b = w.lock(); b && b->loaded_ && b->creative_) return b;
    return nullptr;
}

// Falls back to a living banner with nothing loaded, which is what holds the strip open while it
// waits.
std::shared_ptr<AdBanner> AdService::keptBanner() const {
    if (auto b = shownBanner()) return b;
    for (auto& w : banners_)
        if (auto b = w.lock()) return b;
    return nullptr;
}

bool AdService::bannerShown() const { return shownBanner() != nullptr; }

// Pixels in one layout point, fitting 360 by 640 points into the screen: 1080 by 1920 gives 3, and
// 1920 by 1080 gives about 1.69, limited by its height. It does not go below 0.5.
float AdService::pointSize() const {
    float w = float(world_.screenWidth()), h = float(world_.screenHeight());
    return std::max(0.5f, std::min(w / 360.0f, h / 640.0f));
}

// The full width and 50 points high; at 1080 by 1920 a bottom strip starts at y = 1770. A width of
// 0 tells callers that there is none.
AdService::Box AdService::stripBox() const {
    auto b = keptBanner();
    if (!b) return {};
    float pt = pointSize(), H = float(world_.screenHeight());
    return {0, b->position() == AdPosition::Top ? 0 : H - 50 * pt, float(world_.screenWidth()), 50 * pt};
}

AdService::Box AdService::bannerBox() const {
    Box s = stripBox();
    if (s.w <= 0 || !shownBanner()) return {};
    float pt = pointSize();
    // 320 by 50 points, centred in the strip: on a screen 1080 wide, 960 pixels starting at x =
    // 60.
    return {(s.w - 320 * pt) / 2, s.y, 320 * pt, 50 * pt};
}

// The strip is kept from the moment a banner is made, loaded or not, so nothing of the game
// moves when one arrives; the clearance above it is kept free of the game too.
float AdService::bottomInset() const {
    auto b = keptBanner();
    // At 3 pixels a point this is 150 for the strip and 72 for the clearance, 222 in all. A banner
    // at the top asks for nothing here.
    return b && b->position() == AdPosition::Bottom ? stripBox().h + stripClearance() : 0.0f;
}

// ---- the full-screen layout --------------------------------------------------------------

// Bottom middle, where the banner's strip is kept: the game has no control there (the strip
// and its clearance are clear of the picture), so a second tap of a closing finger, or one
// a little beside the button, finds nothing of the game beneath.
AdService::Box AdService::closeBox() const {
    if (!full_) return {};
    float pt = pointSize(), W = float(world_.screenWidth()), H = float(world_.screenHeight());
    // 44 points across with 3 above and below, which centres it in the 50 points of the strip.
    return {(W - 44 * pt) / 2, H - 47 * pt, 44 * pt, 44 * pt};
}

// Place of the video's countdown ring. An interstitial has no ring and draws its label from the
// same left edge.
AdService::Box AdService::ringBox() const {
    if (!full_) return {};
    float pt = pointSize();
    return {12 * pt, 10 * pt, 44 * pt, 44 * pt};
}

// Between the advert's label and the close button, where nothing of the creative is; as wide
// as its words need, on a wide screen too.
AdService::Box AdService::rewardBadgeBox() const {
    if (!full_ || full_->kind != Showing::RewardedVideo || !full_->rewardGiven) return {};
    float pt = pointSize();
    Box ring = ringBox();
    bool test = testMode_ && full_->second;  // "Test ad" is the longer label
    // Past the ring, a gap, the label and another gap. On a screen 360 wide at 1 pixel a point,
    // left is 108 with the short label and right is 348, so the badge takes its full 190.
    float left = ring.x + ring.w + 8 * pt + (test ? 62 : 34) * pt + 10 * pt, right = float(world_.screenWidth()) - 12 * pt;
    float bw = std::min(right - left, 190 * pt), bh = 34 * pt;
    if (bw <= 60 * pt) return {};
    return {left, ring.y + (ring.h - bh) / 2, bw, bh};
}

// The largest box of the creative's own proportions between the label row and the strip with its
// clearance. At 360 by 640 a 3 by 5 shape has 332 by 500 to fit in, so it becomes 300 by 500 at
// (30, 66).
AdService::Box AdService::creativeBox() const {
    if (!full_) return {};
    float pt = pointSize(), W = float(world_.screenWidth()), H = float(world_.screenHeight());
    float top = 66 * pt, bottom = (50 + kStripClearance) * pt, side = 14 * pt;
    float aw = W - 2 * side, ah = H - top - bottom;
    float cw = 3, ch = 5;
    if (!full_->creative->frames.empty() && full_->creative->frames[0]->width > 0) {
        cw = full_->creative->frames[0]->width;
        ch = full_->creative->frames[0]->height;
    }
    float k = std::min(aw / cw, ah / ch);
    return {(W - cw * k) / 2, top + (ah - ch * k) / 2, cw * k, ch * k};
}

// ---- presses -----------------------------------------------------------------------------

AdService::Target AdService::targetAt(Vec2 p) const {
    // While a full-screen advert is up the banner beneath cannot be hit, and Close counts only
    // once it is offered.
    if (full_) {
        Box c = closeBox();
        float grow = 8 * pointSize();  // a little more than it shows, for small fingers
        Box near{c.x - grow, c.y - grow, c.w + 2 * grow, c.h + 2 * grow};
        if (closeOffered() && near.contains(p)) return Target::Close;
        if (creativeBox().contains(p)) return Target::Creative;
        return Target::None;
    }
    if (bannerBox().contains(p)) return Target::Banner;
    return Target::None;
}

// True keeps the press from the game. The strip takes presses even while its banner has nothing
// loaded.
bool AdService::takesPointer(Vec2 p) const { return full_ || inGraceAfterClose() || stripBox().contains(p); }

// Acts when the finger lifts, and only if it lifts on the target it went down on; sliding off
// cancels. A press made before the close button is offered does not close the advert when lifted
// after.
void AdService::pointer(PointerKind kind, Vec2 p) {
    if (kind == Down) {
        // A press in the grace is remembered as None, so its lift matches no target even if the
        // grace has ended by then.
        pressed_ = inGraceAfterClose() && !full_ ? Target::None : targetAt(p);
        return;
    }
    if (kind != Up) return;
    Target t = targetAt(p), was = pressed_;
    pressed_ = Target::None;
    if (t != was) return;
    if (t == Target::Close) {
        closeFull();
    } else if (t == Target::Creative && full_) {
        openLink(full_->creative->link);
    } else if (t == Target::Banner) {
        auto b = shownBanner();
        if (!b) return;
        // The banner stays in place when tapped, so its opening and closed events are both posted
        // here, around the opening of the link.
        std::weak_ptr<AdUnit> weak = b;
        post([weak] {
            if (auto u = weak.lock()) u->opening.raise(*u, {});
        });
        openLink(b->creative_->link);
        post([weak] {
            if (auto u = weak.lock()) u->closed.raise(*u, {});
        });
    }
}

// Gives the centre of a named part now on screen. For an unknown name or an absent part it returns
// false and leaves screen untouched.
bool AdService::point(const std::string& name, Vec2& screen) const {
    Box b;
    if (name == "close") b = closeOffered() ? closeBox() : Box{};
    else if (name == "creative") b = creativeBox();
    else if (name == "banner") b = bannerBox();
    else if (name == "interstitial") b = showing() == Showing::Interstitial ? creativeBox() : Box{};
    else if (name == "video") b = showing() == Showing::RewardedVideo ? creativeBox() : Box{};
    if (b.w <= 0) return false;
    screen = b.centre();
    return true;
}

// ---- drawing -----------------------------------------------------------------------------

bool AdService::drawnAs(SDL_FRect& bounds, std::vector<float>& look) const {
    // A banner alone: its strip, painted whole from an opaque fill up, shows the creative's
    // picture of the moment and its words. A full-screen advert moves: drawn every frame.
    auto b = shownBanner();
    if (full_ || !b || kStrip.a < 1) return false;
    Box s = stripBox();
    bounds = {s.x, s.y, s.w, s.h};
    const AdCreative& c = *b->creative_;
    // What the creative shows, by its content (not its place in memory, which a later one may
    // take): 64 bits wherever it runs (a std::size_t is 32 in the browser), in three pieces
    // that a float holds exactly (22, 22 and 20 bits).
    std::uint64_t h = std::hash<std::string>{}(c.id);
    // Multiplying before each xor makes the order count, so swapping two different texts changes
    // the result.
    auto mix = [&h](const std::string& t) { h = h * 1000003u ^ std::hash<std::string>{}(t); };
    for (const auto& f : c.frames) mix(f ? f->path : std::string());
    mix(c.title.text);
    mix(c.button.text);
    // Must match the frame choice in creative(), or the picture could change while look stays the
    // same.
    std::size_t frame = c.frames.empty() ? 0 : std::size_t(std::max(0.0, clock_) * c.fps) % c.frames.size();
    // Whatever the drawn banner depends on belongs in look. The box and point size are here so
    // that a resize counts as a change.
    look = {float(h & 0x3fffff), float((h >> 22) & 0x3fffff), float(h >> 44), float(frame), s.x, s.y, s.w, s.h, pointSize()};
    for (const AdCreative::Words* w : {&c.title, &c.button})
        for (float v : w->box) look.push_back(v);
    return true;
}

void AdService::draw(Renderer& r) {
    SDL_Renderer* sdl = r.sdl();
    if (!sdl) return;
    // A null rectangle lifts any clipping left by earlier drawing, so the strip and the backdrop
    // can reach the edges.
    SDL_RenderSetClipRect(sdl, nullptr);
    float pt = pointSize();
    if (auto b = shownBanner()) {
        Box s = stripBox(), bb = bannerBox();
        shapes::roundRect(sdl, s.x, s.y, s.w, s.h, 0, kStrip);
        // A line one point thick on the side facing the game: the strip's top for a bottom banner,
        // its foot for a top one.
        shapes::roundRect(sdl, s.x, b->position() == AdPosition::Bottom ? s.y : s.y + s.h - pt, s.w, pt, 0, rgba(0xe8c9a8));
        creative(r, *b->creative_, bb, clock_, 6 * pt);
        bannerMark(r, bb.x + 3 * pt, bb.y + 3 * pt, pt);
    }
    if (!full_) return;
    float W = float(world_.screenWidth()), H = float(world_.screenHeight());
    shapes::roundRect(sdl, 0, 0, W, H, 0, kBackdrop);
    Box c = creativeBox();
    double t = elapsed();
    // Asked for at the same rounded size as in picture(), so these are the textures that playing
    // will want.
    if (!full_->warmed) {
        // Every frame of an animation is rasterised as it starts, not one by one as it plays.
        for (auto& fr : full_->creative->frames) r.texture(*fr, int(std::lround(c.w)), int(std::lround(c.h)));
        full_->warmed = true;
    }
    // Once the video has ended its picture rests on the first frame.
    creative(r, *full_->creative, c, full_->rewardGiven ? 0.0 : t, 12 * pt);

    // Marked as an advert, top left; a video's ring beside the label.
    Box ring = ringBox();
    std::string label = testMode_ && full_->second ? "Test ad" : "Ad";
    if (full_->kind == Showing::RewardedVideo) {
        Vec2 o = ring.centre();
        float rad = ring.w / 2;
        shapes::disc(sdl, o, rad, rgba(0x000000, 0.35f));
        shapes::arc(sdl, o, rad - 5 * pt, rad, 0, 1, rgba(0xffffff, 0.3f));
        shapes::arc(sdl, o, rad - 5 * pt, rad, 0, videoProgress(), kBadge);
        if (full_->rewardGiven) {  // a tick in the full ring
            float k = rad * 0.42f;
            shapes::line(sdl, {o.x - k, o.y + k * 0.05f}, {o.x - k * 0.25f, o.y + k * 0.75f}, 4.5f * pt, kWhite);
            shapes::line(sdl, {o.x - k * 0.25f, o.y + k * 0.75f}, {o.x + k, o.y - k * 0.6f}, 4.5f * pt, kWhite);
        } else {
            // Whole seconds left, rounded up: 4.2 into a 15 second video shows 11. The small
            // subtraction keeps a hair above 10 from showing as 11.
            int left = int(std::ceil(std::max(0.0, double(full_->creative->seconds) - t) - 1e-6));
            text(r, std::to_string(left), 17 * pt, true, kWhite, o.x, o.y);
        }
        float labelX = ring.x + ring.w + 8 * pt;
        adLabel(r, labelX, ring.y + (ring.h - 20 * pt) / 2, pt, label);
        if (Box b = rewardBadgeBox(); b.w > 0) {
            shapes::roundRect(sdl, b.x, b.y, b.w, b.h, b.h / 2, kBadge);
            // 16 points where there is room, smaller in a narrow badge: a width of 114 points
            // gives 12.
            text(r, "Reward unlocked!", std::min(16.0f, b.w / pt / 9.5f) * pt, true, kInk, b.x + b.w / 2, b.y + b.h / 2);
        }
    } else {
        adLabel(r, ring.x, ring.y + (ring.h - 20 * pt) / 2, pt, label);
    }

    // The close button, or the ring that counts down to it.
    Box cb = closeBox();
    Vec2 o = cb.centre();
    float rad = cb.w / 2;
    // The same test as in targetAt(), so the button is drawn exactly when it can be pressed.
    if (closeOffered()) {
        shapes::disc(sdl, o, rad, kWhite);
        shapes::arc(sdl, o, rad - 2.5f * pt, rad, 0, 1, kInk);
        float k = rad * 0.38f;
        shapes::line(sdl, {o.x - k, o.y - k}, {o.x + k, o.y + k}, 4.5f * pt, kInk);
        shapes::line(sdl, {o.x - k, o.y + k}, {o.x + k, o.y - k}, 4.5f * pt, kInk);
    } else {
        float wait = closeDelay();
        shapes::disc(sdl, o, rad * 0.8f, rgba(0x000000, 0.35f));
        // The arc grows with the wait: 1.2 seconds into 3 it is 0.4 of the way round, with a 2
        // inside. The test for zero avoids a division by it.
        shapes::arc(sdl, o, rad * 0.8f - 3 * pt, rad * 0.8f, 0, wait > 0 ? float(t) / wait : 1, kWhite);
        text(r, std::to_string(int(std::ceil(wait - t - 1e-6))), 15 * pt, true, kWhite, o.x, o.y);
    }
}
