// The ads of one run (one world): the two networks, the ad units, and the screen they are
// shown on, drawn over the game as the world's overlay.
//
// - The banner sits at the bottom in a strip the canvases leave free, with 24 points of
//   clearance above it, kept from the moment the banner is made (before it has loaded), so
//   nothing moves when it comes; its size is 320 x 50 phone points, a point being the
//   screen's width / 360 (less on wide screens, as on a tablet). It is marked "Ad".
// - An interstitial or a rewarded video covers the screen, is marked "Ad", and holds the
//   game's time and its sounds while it shows. An interstitial offers its close button after
//   "ad_close_delay" seconds (at most 5); a rewarded video plays for its length with a ring
//   that fills, and can be closed at any time: closed before its end it rewards nothing.
//   The close button sits bottom middle, over the banner's strip, where the game has no
//   control; for 0.4 s after an advert closes, presses reach nothing.
// - A tap on a creative opens its link through links.h (which opens only allowed schemes).
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/outside/ad_network.h"
#include "platform/outside/ads.h"
#include "platform/scene/overlay.h"

class World;
struct SDL_Texture;

class AdService : public Overlay {
public:
    // The world's ad service, made on first use (with the local networks, unless a test
    // put its own in first).
    static AdService& of(World& w);
    static AdService& current();
    static AdService* find(World& w);  // null until made

    explicit AdService(World& w);
    ~AdService() override;

    // The networks to use (tests), each before it starts; null keeps the one there.
    void useNetworks(std::unique_ptr<AdNetwork> primary, std::unique_ptr<AdNetwork> second);
    AdNetwork& primary() { return *primary_; }
    AdNetwork& second() { return *second_; }

    // ---- what the ads API calls
    void initializePrimary(const std::string& appId);
    bool primaryStarted() const { return primaryStarted_; }
    void initializeSecond(const std::string& gameId, bool testMode);
    bool secondStarted() const { return secondStarted_; }
    void addBanner(const std::shared_ptr<AdBanner>& b);
    void load(AdUnit& unit, const AdRequest& request);
    void show(AdUnit& unit);
    AdRewardedVideo& rewardedVideo();
    bool placementReady(const std::string& placement) const;
    void showPlacement(const std::string& placement, const AdShowOptions& options);

    // ---- what is on screen
    enum class Showing { Nothing, Interstitial, RewardedVideo };
    Showing showing() const { return full_ ? full_->kind : Showing::Nothing; }
    bool fromSecondNetwork() const { return full_ && full_->second; }
    bool bannerShown() const;
    bool closeOffered() const;
    bool videoEnded() const;
    float videoProgress() const;  // 0 to 1
    // Screen rectangles (x, y from the top left, w, h) of the parts; w = 0 when not shown.
    struct Box {
        float x = 0, y = 0, w = 0, h = 0;
        bool contains(Vec2 p) const { return w > 0 && p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
        Vec2 centre() const { return {x + w / 2, y + h / 2}; }
    };
    Box bannerBox() const;   // the banner itself, once loaded
    Box stripBox() const;    // the strip it sits in, kept from when it is made
    float stripClearance() const;  // screen pixels kept clear above the strip
    bool inGraceAfterClose() const;  // an advert closed less than 0.4 s ago
    Box creativeBox() const; // the full-screen creative
    Box closeBox() const;
    Box ringBox() const;
    Box rewardBadgeBox() const;  // "Reward unlocked!" once a video has given its reward
    float pointSize() const; // screen pixels of one phone point

    // ---- Overlay
    void frame(double dt) override;
    bool holdsTime() const override { return full_ != nullptr; }
    bool onScreen() const override { return full_ != nullptr || shownBanner() != nullptr; }
    bool drawnAs(SDL_FRect& bounds, std::vector<float>& look) const override;
    bool takesPointer(Vec2 screen) const override;
    void pointer(PointerKind kind, Vec2 screen) override;
    void draw(Renderer& r) override;
    float bottomInset() const override;
    bool point(const std::string& name, Vec2& screen) const override;

private:
    struct Full {
        Showing kind;
        std::shared_ptr<const AdCreative> creative;
        std::weak_ptr<AdUnit> unit;               // primary network
        bool second = false;
        std::string placement;
        std::function<void(AdShowResult)> result;  // second network
        double started = 0;
        bool rewardGiven = false;
        bool warmed = false;  // its frames are rasterised
    };
    struct Placement {
        std::shared_ptr<const AdCreative> ready;
        bool loading = false;
        double retryAt = -1;
    };
    enum class Target { None, Banner, Creative, Close };

    void post(std::function<void()> f);
    void loadPlacement(const std::string& placement);
    void startFull(std::unique_ptr<Full> f);
    void closeFull();
    void openLink(const std::string& link);
    Target targetAt(Vec2 p) const;
    std::shared_ptr<AdBanner> shownBanner() const;
    std::shared_ptr<AdBanner> keptBanner() const;  // the banner made, loaded or not
    double elapsed() const;
    float closeDelay() const;
    void logRequest(const AdUnit& unit, const AdRequest& request, const char* note);

    World& world_;
    std::shared_ptr<bool> alive_;  // read by work posted for later frames
    std::unique_ptr<AdNetwork> primary_, second_;
    bool primaryStarted_ = false, secondStarted_ = false, testMode_ = false;
    std::vector<std::weak_ptr<AdBanner>> banners_;
    std::shared_ptr<AdRewardedVideo> rewarded_;
    std::vector<std::pair<std::string, Placement>> placements_;
    std::unique_ptr<Full> full_;
    double clock_ = 0;
    double closedAt_ = -1;  // when a full-screen advert last closed
    long long loadSerial_ = 0;
    Target pressed_ = Target::None;
};
