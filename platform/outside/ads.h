// Advertising as the game meets it on a phone: a primary network with a banner, interstitials
// and one shared rewarded video, and a second network that shows rewarded videos by
// placement. Loads finish later; every event and result reaches the game on the main thread,
// at the start of a frame (posted, never raised inside the call that caused it).
//
//   PrimaryAds::initialize(appId);
//   auto banner = AdBanner::create(unit, AdSize::Banner, AdPosition::Bottom);
//   banner->loaded.subscribe([](AdUnit&, const AdArgs&) { ... });
//   banner->load(AdRequestBuilder().addExtra("npa", "1").build());
//   SecondAds::initialize(gameId, false);
//   if (SecondAds::isReady("rewardedVideo")) SecondAds::show("rewardedVideo", {onResult});
//
// The networks behind this (ad_network.h) serve creatives from assets/ads on this machine;
// the ads' screen (ad_screen.h) draws them over the game.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// One ad request: extras as key and value strings ("npa" = "1": non-personalised ads).
struct AdRequest {
    std::vector<std::pair<std::string, std::string>> extras;
    const std::string* extra(const std::string& key) const;  // null when not asked for
    std::string extrasText() const;  // "npa=1", or "none"
};

class AdRequestBuilder {
public:
    AdRequestBuilder& addExtra(const std::string& key, const std::string& value);
    // The marking every request of this game carries, whatever the consent: its players are
    // children ("tag_for_child_directed_treatment" = "1") and only adverts rated for everyone
    // may come ("max_ad_content_rating" = "G").
    AdRequestBuilder& forChildren();
    AdRequest build() const { return request_; }

private:
    AdRequest request_;
};

// Whether this edition shows adverts at all: the setting "adverts", "on" (or not set) or
// "off". Off, no ad network is started, nothing is asked about them and every item they
// would unlock is open. Any other value is logged and read as off.
bool advertsOn();

// Content ratings of adverts, from the mildest: "G" (everyone), "PG", "T", "MA". -1: not one.
int adRatingLevel(const std::string& rating);

enum class AdFormat { Banner, Interstitial, Rewarded };
const char* adFormatName(AdFormat f);  // "banner", "interstitial", "rewarded video"

enum class AdSize { Banner };  // the standard banner, 320 x 50 phone points
enum class AdPosition { Bottom, Top };

struct AdArgs {};
struct AdFailure {
    std::string message;
};
struct AdReward {
    std::string type;
    double amount = 0;
};

class AdUnit;

// An event of an ad unit. Handlers run on the main thread.
template <class Args>
class AdEvent {
public:
    using Handler = std::function<void(AdUnit& sender, const Args& args)>;
    void subscribe(Handler h) { handlers_.push_back(std::move(h)); }
    int subscribers() const { return int(handlers_.size()); }
    void raise(AdUnit& sender, const Args& args) const {
        auto copy = handlers_;
        for (auto& h : copy) h(sender, args);
    }

private:
    std::vector<Handler> handlers_;
};

class AdService;

// What the three formats share: an ad unit id, a load that finishes later, the events.
class AdUnit : public std::enable_shared_from_this<AdUnit> {
public:
    virtual ~AdUnit() = default;
    AdFormat format() const { return format_; }
    const std::string& unitId() const { return unitId_; }
    bool isLoaded() const { return loaded_; }
    bool isLoading() const { return loading_; }

    AdEvent<AdArgs> loaded;             // a load finished with an ad
    AdEvent<AdFailure> failedToLoad;    // a load finished without one
    AdEvent<AdArgs> opening;            // full screen: shown; banner: tapped through
    AdEvent<AdArgs> closed;             // full screen: dismissed; banner: back from its link

protected:
    AdUnit(AdFormat f, std::string unitId) : format_(f), unitId_(std::move(unitId)) {}
    void startLoad(const AdRequest& request);
    AdFormat format_;
    std::string unitId_;

private:
    friend class AdService;
    bool loaded_ = false;
    bool loading_ = false;
    long long loadSerial_ = 0;  // a later load wins over an earlier one still on its way
    std::shared_ptr<const struct AdCreative> creative_;
};

class PrimaryAds {
public:
    static void initialize(const std::string& appId);
    static bool initialized();
};

// A banner: shown by the network once loaded, where it was placed, until the run ends.
class AdBanner : public AdUnit {
public:
    static std::shared_ptr<AdBanner> create(const std::string& unitId, AdSize size, AdPosition position);
    void load(const AdRequest& request) { startLoad(request); }
    AdSize size() const { return size_; }
    AdPosition position() const { return position_; }

private:
    AdBanner(const std::string& unitId, AdSize s, AdPosition p) : AdUnit(AdFormat::Banner, unitId), size_(s), position_(p) {}
    AdSize size_;
    AdPosition position_;
};

// One full-screen advert: load it, show it once.
class AdInterstitial : public AdUnit {
public:
    static std::shared_ptr<AdInterstitial> create(const std::string& unitId);
    void load(const AdRequest& request) { startLoad(request); }
    void show();

private:
    explicit AdInterstitial(const std::string& unitId) : AdUnit(AdFormat::Interstitial, unitId) {}
};

// The network's one rewarded video of the run. A load while one is on its way is dropped.
class AdRewardedVideo : public AdUnit {
public:
    static AdRewardedVideo& shared();
    void load(const AdRequest& request, const std::string& unitId);
    void show();
    AdEvent<AdReward> rewarded;  // watched to the end

private:
    friend class AdService;
    AdRewardedVideo() : AdUnit(AdFormat::Rewarded, "") {}
};

enum class AdShowResult { Failed = 0, Skipped = 1, Finished = 2 };
struct AdShowOptions {
    std::function<void(AdShowResult)> resultCallback;
};

class SecondAds {
public:
    // Starts loading every placement the network serves.
    static void initialize(const std::string& gameId, bool testMode);
    static bool initialized();
    static bool isReady(const std::string& placement);
    // Shows the placement's video; the result comes later (Failed when it is not ready).
    static void show(const std::string& placement, const AdShowOptions& options);
};
