/*
 * Runs the adverts: a banner, an interstitial and a rewarded video from the primary network, with
 * a second network's rewarded video to fall back on. start sets up both networks, asks for all
 * three adverts and subscribes to the reward. ShowRewardedVedio remembers which item asked, and a
 * reward from either network ends in unlock, which opens that item and saves the unlock in Prefs.
 */
#include "services/AdManager.h"

#include "platform/core/log.h"
#include "platform/core/settings.h"
#include "platform/gui/button.h"
#include "platform/gui/image.h"
#include "platform/os/prefs.h"
#include "platform/scene/registry.h"
#include "shell/GameManager.h"
#include "shell/Persistent.h"

Ref<AdManager> AdManager::Instance;

namespace {
// The second network's rewarded placement (a setting of the build).
std::string placement() {
    std::string p = Settings::get("secondary_rewarded_placement");
    return p.empty() ? "rewardedVideo" : p;
}

// A handler that reaches this ad manager only while it lives.
template <class Args>
auto bound(AdManager* self, void (AdManager::*m)(AdUnit&, const Args&)) {
    // The handler holds a Ref instead of the bare pointer, because an advert's event can arrive
    // after this component has been destroyed.
    Ref<AdManager> me(self);
    return [me, m](AdUnit& sender, const Args& args) {
        if (AdManager* a = me.get()) (a->*m)(sender, args);
    };
}

void useSetting(std::string& field, const char* key) {
    // An id already set on the component wins; the setting only fills an empty one.
    if (field.empty()) field = Settings::get(key);
}
}  // namespace

void AdManager::awake() {
    if (!keepSingleInstance(this, Instance)) return;
    useSetting(adAndroidBannerId, "ad_banner_unit");
    useSetting(adAndroidInterstitiolId, "ad_interstitial_unit");
    useSetting(adAndroidrewardedId, "ad_rewarded_unit");
}

void AdManager::start() {
    if (Instance.get() != this) return;  // a copy on its way out
    if (!advertsOn()) {
        // An edition without adverts: no network is started and nothing is ever asked.
        Log::info("adverts are off in this edition");
        return;
    }
    PrimaryAds::initialize(Settings::get("primary_ad_app_id"));
    SecondAds::initialize(Settings::get("secondary_ad_game_id"), false);
    RequestBanner();
    RequestInterstitial();
    RequestRewardBasedVideo();
    // Subscribed here and not in RequestRewardBasedVideo, which runs again at every show: the
    // shared video object would gather one more handler each time. It must follow that request,
    // which sets the pointer.
    rewardBasedVideo->rewarded.subscribe(bound(this, &AdManager::RewardBasedVideo_OnAdRewarded));
}

AdRequest AdManager::buildRequest() const {
    int agreed = Prefs::getInt("agreedprivacy");
    AdRequestBuilder b;
    b.forChildren();
    // Any stored answer but 1 adds the extra; the children's mark above goes on every request.
    if (agreed != 1) b.addExtra("npa", "1");
    return b.build();
}

void AdManager::RequestBanner() {
    bannerView = AdBanner::create(adAndroidBannerId, AdSize::Banner, AdPosition::Bottom);
    bannerView->loaded.subscribe(bound(this, &AdManager::HandleOnAdLoaded));
    bannerView->failedToLoad.subscribe(bound(this, &AdManager::HandleOnAdFailedToLoad));
    bannerView->opening.subscribe(bound(this, &AdManager::HandleOnAdOpened));
    bannerView->closed.subscribe(bound(this, &AdManager::HandleOnAdClosed));
    bannerView->load(buildRequest());
}

void AdManager::RequestInterstitial() {
    interstitial = AdInterstitial::create(adAndroidInterstitiolId);
    interstitial->load(buildRequest());
}

void AdManager::RequestRewardBasedVideo() {
    rewardBasedVideo = &AdRewardedVideo::shared();
    rewardBasedVideo->load(buildRequest(), adAndroidrewardedId);
}

void AdManager::ShowInterstitiol() {
    if (!interstitial) return;  // asked before the start-up: nothing to show
    if (interstitial->isLoaded()) {
        interstitial->show();
        // The advert just shown is replaced at once by a new one that starts loading for the next
        // call.
        RequestInterstitial();
    }
}

// The reward arrives later through a callback, so the item, the index of its covering child (0 or
// 1) and its save key are remembered here. There is one set of them: a later request replaces the
// earlier one.
void AdManager::ShowRewardedVedio(GameObject* Obj, int a) {
    if (!rewardBasedVideo) return;  // asked before the start-up: nothing to show
    if (rewardBasedVideo->isLoaded()) {
        rewardBasedVideo->show();
        Log::info("rewarded vedio Called");
        CallerObjid = a;
        CallerObj = Obj;
        // Worked out while the item still exists, since its name and parent can't be read once its
        // scene has gone.
        callerKey_ = unlockKey(Obj);
        RequestRewardBasedVideo();
    } else {
        // No primary video is ready: ask for one for the next time, and try the second network
        // now. If that has none either, nothing is shown and nothing is unlocked by this call.
        RequestRewardBasedVideo();
        CallerObjid = a;
        CallerObj = Obj;
        callerKey_ = unlockKey(Obj);
        Log::info("rewarded vedio Called ostrel");
        if (SecondAds::isReady(placement())) {
            Ref<AdManager> me(this);
            SecondAds::show(placement(), {[me](AdShowResult r) {
                                if (AdManager* m = me.get()) m->HandleShowResult(r);
                            }});
        }
    }
}

void AdManager::RewardBasedVideo_OnAdRewarded(AdUnit&, const AdReward&) { unlock(); }

// Only a video watched to its end unlocks the item; a skipped or failed one is just logged.
void AdManager::HandleShowResult(AdShowResult result) {
    switch (result) {
        case AdShowResult::Failed: Log::error("The ad failed to be shown."); break;
        case AdShowResult::Skipped: Log::info("The ad was skipped before reaching the end."); break;
        case AdShowResult::Finished: unlock(); break;
        default: break;
    }
}

// The item's name followed by its parent's: "Car" under "Shop" gives "CarShop", a top-level "Car"
// just "Car". Saved unlocks are found by this text, so renaming either object loses them. No item
// gives an empty key, which unlock does not save.
std::string AdManager::unlockKey(const GameObject* item) {
    if (!item) return "";
    return item->name + (item->parent() ? item->parent()->name : "");
}

void AdManager::unlock() {
    int k = CallerObjid;
    // Any other index ends here, with nothing opened and nothing saved.
    if (k != 0 && k != 1) return;
    if (GameObject* item = CallerObj.get()) {
        if (auto* b = item->get<Button>()) b->setEnabled(true);
        // Child k lies over the item: its button and image are switched off, and so is the image
        // of its own first child, while the item's button above is switched on.
        if (GameObject* overlay = item->child(k)) {
            if (auto* b = overlay->get<Button>()) b->setEnabled(false);
            if (auto* i = overlay->get<Image>()) i->setEnabled(false);
            if (GameObject* icon = overlay->child(0))
                if (auto* i = icon->get<Image>()) i->setEnabled(false);
        }
        // Taken afresh from the living item, which also covers a CallerObj that was set as a
        // described field, without ShowRewardedVedio having made a key.
        callerKey_ = unlockKey(item);
    }
    // The item's scene may have gone while the video played: its unlock is kept all the same.
    if (!callerKey_.empty()) Prefs::setInt(callerKey_, 1);
}

void AdManager::HandleOnAdLoaded(AdUnit&, const AdArgs&) {
    Log::info("banner");
    // Left for other code to read; a failed load only logs and does not touch the flag.
    GameManager::Instance().BannerLoaded = true;
}

void AdManager::HandleOnAdFailedToLoad(AdUnit&, const AdFailure& args) {
    Log::info("HandleFailedToReceiveAd event received with message: " + args.message);
}

void AdManager::HandleOnAdOpened(AdUnit&, const AdArgs&) { Log::info("HandleAdOpened event received"); }
void AdManager::HandleOnAdClosed(AdUnit&, const AdArgs&) { Log::info("HandleAdClosed event received"); }

void AdManager::describe(Describe<AdManager>& d) {
    d.slot("Instance", &AdManager::Instance);
    d.field("adAndroidBannerId", &AdManager::adAndroidBannerId);
    d.field("adAndroidInterstitiolId", &AdManager::adAndroidInterstitiolId);
    d.field("adAndroidrewardedId", &AdManager::adAndroidrewardedId);
    d.field("CallerObj", &AdManager::CallerObj);
    d.field("CallerObjid", &AdManager::CallerObjid);
    d.method("RequestBanner", &AdManager::RequestBanner);
    d.method("RequestInterstitial", &AdManager::RequestInterstitial);
    d.method("RequestRewardBasedVideo", &AdManager::RequestRewardBasedVideo);
    d.method("ShowInterstitiol", &AdManager::ShowInterstitiol);
}
REGISTER_COMPONENT(AdManager);
