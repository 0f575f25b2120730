/*
 * Asks build for overlay and icon, needing 0 + 2 - 2 = 0 children, with the icon's scale limit
 * chosen by scene name.
 */
#include "decoration/RewardLockRemover.h"

#include "platform/scene/registry.h"
#include "platform/scene/scene.h"

void RewardLockRemover::awake() { build(2, true, true, Scenes::activeName() == "Decoration" ? 1.0f : 2.0f); }

void RewardLockRemover::describe(Describe<RewardLockRemover>& d) {
    d.method("myFunctionForOnClickEvent", &RewardLockRemover::myFunctionForOnClickEvent);
}
REGISTER_COMPONENT(RewardLockRemover);
