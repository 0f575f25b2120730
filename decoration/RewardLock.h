// What the three lock components of a reward-locked item share. A locked item shows a lock
// badge on its lower right corner, no larger than kBadgeShare of the item's smaller side so
// that the item's picture stays in view; its own button is off and an invisible overlay
// button over it asks the ad manager for a rewarded video. Once a video has been watched to the end the
// item is unlocked for good: the preference under its unlock key (AdManager::unlockKey, the
// item's name followed by its parent's name) reads 1. In an edition without adverts (the
// setting "adverts" off) every item is open. The lock icon shows a small video sign beside
// the lock, so a grown-up sees that a press starts a video.
//
// The overlay is child `overlayIndex()` of the item, the icon the overlay's only child. Each
// component builds that layout when the item is first shown (awake) and applies the stored
// state at its start.
#pragma once
#include <string>

#include "platform/scene/component.h"

class Image;
class RectTransform;

class RewardLock : public Behaviour {
public:
    void start() override;
    void myFunctionForOnClickEvent();

    static constexpr float kBadgeShare = 0.5f;

    int overlayIndex() const { return overlayIndex_; }
    bool unlocked() const { return isOnePurchased; }

protected:
    explicit RewardLock(int overlayIndex) : overlayIndex_(overlayIndex) {}

    // The build step, told by what differs between the components: how many "Image"
    // objects to make (sized 100 x 100 or left at the default), whether the overlay is one of
    // them (dressed as an invisible copy of the item) and the icon's scale.
    void build(int made, bool sized, bool dressOverlay, float iconScale);

private:
    bool isOnePurchased = false;
    int overlayIndex_;
    bool built_ = false;
};
