/*
 * Supplies a release step made of the two shared steps alone.
 */
#include "stations/Drag1.h"

#include "platform/scene/registry.h"

void Drag1::releaseStep() {
    endRelease();
    returnHome();
}

void Drag1::describe(Describe<Drag1>& d) { describeShared(d); }
REGISTER_COMPONENT(Drag1);
