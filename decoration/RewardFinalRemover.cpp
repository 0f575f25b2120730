/*
 * Asks build for both overlay and icon, so the item needs 1 + 2 - 2 = 1 child.
 */
#include "decoration/RewardFinalRemover.h"

#include "platform/scene/registry.h"

void RewardFinalRemover::awake() { build(2, true, true, 2.0f); }

void RewardFinalRemover::describe(Describe<RewardFinalRemover>& d) {
    d.method("myFunctionForOnClickEvent", &RewardFinalRemover::myFunctionForOnClickEvent);
}
REGISTER_COMPONENT(RewardFinalRemover);
