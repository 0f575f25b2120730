#include "stations/Tap_Target.h"

#include "platform/scene/registry.h"
#include "stations/DragBase.h"

void Tap_Target::onPointerDown(const PointerEvent&) { DragBase::carryPickedInto(target()); }

void Tap_Target::describe(Describe<Tap_Target>& d) { d.field("into", &Tap_Target::into); }
REGISTER_COMPONENT(Tap_Target);
