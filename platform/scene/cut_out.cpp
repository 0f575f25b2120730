#include "platform/scene/cut_out.h"

#include <atomic>

#include "platform/scene/registry.h"

namespace {
std::atomic<unsigned long long> g_serial{0};
}

CutOut::CutOut() : serial_(++g_serial) { kind_ = CutOutKind; }
CutOut::CutOut(const CutOut& o)
    : Component(o), sprite(o.sprite), backSortingOrder(o.backSortingOrder), frontSortingOrder(o.frontSortingOrder), serial_(++g_serial) {}

void CutOut::describe(Describe<CutOut>& d) {
    d.field("sprite", &CutOut::sprite);
    d.field("backSortingOrder", &CutOut::backSortingOrder);
    d.field("frontSortingOrder", &CutOut::frontSortingOrder);
}
REGISTER_COMPONENT(CutOut);
