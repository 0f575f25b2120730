/*
 * Asks build for the icon alone, so the item needs 1 + 2 - 1 = 2 children.
 */
#include "decoration/RewardFinal.h"

#include "platform/scene/registry.h"

void RewardFinal::awake() { build(1, false, false, 1.0f); }

void RewardFinal::describe(Describe<RewardFinal>& d) {
    d.method("myFunctionForOnClickEvent", &RewardFinal::myFunctionForOnClickEvent);
}
REGISTER_COMPONENT(RewardFinal);
