/*
 * Sets the kind bit that marks cut-outs and describes their sprite and sorting range as fields.
 */
#include "platform/scene/cut_out.h"

#include "platform/scene/registry.h"

CutOut::CutOut() { kind_ = CutOutKind; }

void CutOut::describe(Describe<CutOut>& d) {
    d.field("sprite", &CutOut::sprite);
    d.field("backSortingOrder", &CutOut::backSortingOrder);
    d.field("frontSortingOrder", &CutOut::frontSortingOrder);
}
REGISTER_COMPONENT(CutOut);
