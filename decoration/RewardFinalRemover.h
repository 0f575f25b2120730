// Lock of an item with one child of its own (left alone): builds its invisible overlay as
// child 1 with the lock icon, always at scale 2.
#pragma once
#include "decoration/RewardLock.h"
#include "platform/scene/describe.h"

class RewardFinalRemover : public RewardLock {
public:
    RewardFinalRemover() : RewardLock(1) {}
    void awake() override;
    static void describe(Describe<RewardFinalRemover>& d);
};
