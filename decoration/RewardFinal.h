// Lock of an item with two children of its own: child 1 is the overlay the scene made (its
// look is left as the scene has it); the lock icon goes under it, always at scale 1.
#pragma once
#include "decoration/RewardLock.h"
#include "platform/scene/describe.h"

class RewardFinal : public RewardLock {
public:
    RewardFinal() : RewardLock(1) {}
    void awake() override;
    static void describe(Describe<RewardFinal>& d);
};
