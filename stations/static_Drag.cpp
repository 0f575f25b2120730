/*
 * Supplies the release step for DragBase: a log line, then endRelease(), with no repositioning
 * here.
 */
#include "stations/static_Drag.h"

#include "platform/core/log.h"
#include "platform/scene/registry.h"

void static_Drag::releaseStep() {
    Log::info("mouse");
    endRelease();
}

void static_Drag::describe(Describe<static_Drag>& d) { describeShared(d); }
REGISTER_COMPONENT(static_Drag);
