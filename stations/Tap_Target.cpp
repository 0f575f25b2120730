/*
 * The press position plays no part: each press passes target() and towards to DragBase, which does
 * the carrying.
 */
#include "stations/Tap_Target.h"

#include "platform/scene/registry.h"
#include "stations/DragBase.h"

void Tap_Target::onPointerDown(const PointerEvent&) { DragBase::carryPickedInto(target(), towards.get()); }

void Tap_Target::describe(Describe<Tap_Target>& d) {
    d.field("into", &Tap_Target::into);
    d.field("towards", &Tap_Target::towards);
}
REGISTER_COMPONENT(Tap_Target);
