/*
 * Adds to the shared drag a collider switch, set each frame by whether a stamp is found, and a
 * check on release.
 */
#include "decoration/Sticker_Drag.h"

#include "platform/physics2d/collider2d.h"
#include "platform/scene/registry.h"
#include "platform/scene/world.h"
#include "stations/instans_script.h"

void Sticker_Drag::update() {
    DragBase::update();
    bool placing = Objects::findFirst<instans_script>() != nullptr;
    for (auto* c : gameObject()->getAll<Collider2D>()) c->setEnabled(placing);
}

void Sticker_Drag::releaseStep() {
    endRelease();
    auto* stamp = Objects::findFirst<instans_script>();
    // Judged by the sticker's own position, not the finger's; without a stamp the sticker is
    // destroyed too.
    if (!stamp || !stamp->covers(gameObject()->position())) Objects::destroy(gameObject());
}

void Sticker_Drag::describe(Describe<Sticker_Drag>& d) { describeShared(d); }
REGISTER_COMPONENT(Sticker_Drag);
