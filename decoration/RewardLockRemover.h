// Lock of an item that has no children in the scene: builds its own invisible overlay
// (child 0) with the lock icon, shown at scale 1 in "Decoration" and 2 elsewhere.
#pragma once
#include "decoration/RewardLock.h"
#include "platform/scene/describe.h"

class RewardLockRemover : public RewardLock {
public:
    RewardLockRemover() : RewardLock(0) {}
    void awake() override;
    static void describe(Describe<RewardLockRemover>& d);
};
