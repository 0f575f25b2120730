/*
 * Picks the sprite for oldslush in start() from the one-based Layer_active::layer_value: 2 takes
 * newslush[1], and 0 leaves the picture as it was.
 */
#include "stations/Slush_Active.h"

#include "platform/scene/registry.h"
#include "stations/Layer_active.h"
#include "stations/SlotPick.h"

void Slush_Active::start() {
    if (newslush.empty()) return;
    showSprite(oldslush.get(), newslush, Layer_active::layer_value);
}

void Slush_Active::describe(Describe<Slush_Active>& d) {
    d.field("oldslush", &Slush_Active::oldslush);
    d.field("newslush", &Slush_Active::newslush);
}
REGISTER_COMPONENT(Slush_Active);
