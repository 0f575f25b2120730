// The one way the game shows adverts: a banner at the bottom, interstitials between scenes
// and rewarded videos that unlock locked items for good. The primary network serves all
// three; the second network stands in for rewarded videos the primary has none of.
//
// It sits on the object "AdManager" of the main menu, switched off. It registers when its
// object is made (the first one of the run is kept across scene loads; a later copy removes
// itself), and starts the first time it is switched on (by the consent panel): both
// networks, the banner, an interstitial and a rewarded video. Every request is marked as one
// for children, for adverts rated for everyone, and asks for non-personalised ads unless
// "agreedprivacy" is 1 at that moment. With the setting "adverts" off it starts nothing.
#pragma once
#include <memory>
#include <string>

#include "platform/core/ref.h"
#include "platform/outside/ads.h"
#include "platform/scene/component.h"
#include "platform/scene/describe.h"

class AdManager : public Behaviour {
public:
    static Ref<AdManager> Instance;
    std::string adAndroidBannerId;        // empty in the scene: the build's setting
    std::string adAndroidInterstitiolId;
    std::string adAndroidrewardedId;
    Ref<GameObject> CallerObj;            // the locked item a rewarded video was asked for last
    int CallerObjid = 0;                  // its lock overlay's child index (0 or 1)
    std::shared_ptr<AdBanner> bannerView;
    std::shared_ptr<AdInterstitial> interstitial;
    AdRewardedVideo* rewardBasedVideo = nullptr;

    void awake() override;  // the single-instance registration, also while switched off
    void start() override;  // the start-up, the first time it is switched on

    void RequestBanner();
    void RequestInterstitial();
    void RequestRewardBasedVideo();
    void ShowInterstitiol();
    void ShowRewardedVedio(GameObject* Obj, int a);

    void HandleOnAdLoaded(AdUnit& sender, const AdArgs& args);
    void HandleOnAdFailedToLoad(AdUnit& sender, const AdFailure& args);
    void HandleOnAdOpened(AdUnit& sender, const AdArgs& args);
    void HandleOnAdClosed(AdUnit& sender, const AdArgs& args);
    void RewardBasedVideo_OnAdRewarded(AdUnit& sender, const AdReward& reward);
    void HandleShowResult(AdShowResult result);

    // The unlock key of an item: its name followed by its parent's name.
    static std::string unlockKey(const GameObject* item);

    static void describe(Describe<AdManager>& d);

private:
    AdRequest buildRequest() const;
    void unlock();
    std::string callerKey_;  // the unlock key of CallerObj, known at the press
};
