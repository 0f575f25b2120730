/*
 * Turns the game's advertising calls into calls on the current AdService, which holds the state:
 * which networks have started, the banners, the shared rewarded video and the placements. A
 * request is gathered in a builder, and each unit's load passes it through startLoad to that
 * service together with the unit itself. The remaining functions are lookups on settings, ratings
 * and formats that need no service.
 */
#include "platform/outside/ads.h"

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/outside/ad_screen.h"

// The settings reader keeps any value but "on" and "off" out (logged, and read as "off").
bool advertsOn() {
    std::string v = Settings::get("adverts");
    return v.empty() || v == "on";
}

// The result is the index in kLevels, so a higher number is a stronger rating: "T" gives 2. The
// match is exact, so "t" gives -1.
int adRatingLevel(const std::string& rating) {
    static const char* const kLevels[] = {"G", "PG", "T", "MA"};
    for (int i = 0; i < 4; ++i)
        if (rating == kLevels[i]) return i;
    return -1;
}

// The pointer refers into extras and is good only until that vector changes.
const std::string* AdRequest::extra(const std::string& key) const {
    for (auto& [k, v] : extras)
        if (k == key) return &v;
    return nullptr;
}

std::string AdRequest::extrasText() const {
    if (extras.empty()) return "none";
    std::string out;
    for (auto& [k, v] : extras) out += (out.empty() ? "" : ", ") + k + "=" + v;
    return out;
}

AdRequestBuilder& AdRequestBuilder::addExtra(const std::string& key, const std::string& value) {
    for (auto& [k, v] : request_.extras)
        if (k == key) {
            // Replacing in place keeps each key once, so a later value wins: adding "npa" = "0"
            // and then "1" leaves one pair, "npa=1".
            v = value;
            return *this;
        }
    request_.extras.emplace_back(key, value);
    return *this;
}

AdRequestBuilder& AdRequestBuilder::forChildren() {
    addExtra("tag_for_child_directed_treatment", "1");
    return addExtra("max_ad_content_rating", "G");
}

const char* adFormatName(AdFormat f) {
    switch (f) {
        case AdFormat::Banner: return "banner";
        case AdFormat::Interstitial: return "interstitial";
        case AdFormat::Rewarded: return "rewarded video";
    }
    return "advert";
}

void AdUnit::startLoad(const AdRequest& request) { AdService::current().load(*this, request); }

void PrimaryAds::initialize(const std::string& appId) { AdService::current().initializePrimary(appId); }
bool PrimaryAds::initialized() { return AdService::current().primaryStarted(); }

std::shared_ptr<AdBanner> AdBanner::create(const std::string& unitId, AdSize size, AdPosition position) {
    // The constructor is private, which rules out std::make_shared here.
    std::shared_ptr<AdBanner> b(new AdBanner(unitId, size, position));
    // The service's banner list holds weak pointers, so the caller must keep the returned one.
    AdService::current().addBanner(b);
    return b;
}

std::shared_ptr<AdInterstitial> AdInterstitial::create(const std::string& unitId) {
    return std::shared_ptr<AdInterstitial>(new AdInterstitial(unitId));
}
void AdInterstitial::show() { AdService::current().show(*this); }

AdRewardedVideo& AdRewardedVideo::shared() { return AdService::current().rewardedVideo(); }

void AdRewardedVideo::load(const AdRequest& request, const std::string& unitId) {
    // While a load is under way the unit keeps the id that load began with; the new request is
    // still handed on.
    if (!isLoading()) unitId_ = unitId;
    startLoad(request);
}
void AdRewardedVideo::show() { AdService::current().show(*this); }

void SecondAds::initialize(const std::string& gameId, bool testMode) { AdService::current().initializeSecond(gameId, testMode); }
bool SecondAds::initialized() { return AdService::current().secondStarted(); }
bool SecondAds::isReady(const std::string& placement) { return AdService::current().placementReady(placement); }
void SecondAds::show(const std::string& placement, const AdShowOptions& options) {
    AdService::current().showPlacement(placement, options);
}
