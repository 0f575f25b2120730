/*
 * Supplies a release step that clears the tagged objects before the shared ending and the return.
 */
#include "stations/Drag.h"

#include "platform/scene/registry.h"
#include "platform/scene/world.h"

void Drag::releaseStep() {
    for (GameObject* o : Objects::findWithTag("Player")) Objects::destroy(o);
    endRelease();
    returnHome();
}

void Drag::describe(Describe<Drag>& d) { describeShared(d); }
REGISTER_COMPONENT(Drag);
