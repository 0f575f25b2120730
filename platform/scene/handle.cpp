#include "platform/scene/handle.h"

#include <atomic>

namespace {
// One count for the whole run, not one a world: a look-only world beside the running one and
// every later world of the process go on from where the last left off.
std::atomic<unsigned long long> g_last{0};
}  // namespace

unsigned long long Handle::next() { return g_last.fetch_add(1, std::memory_order_relaxed) + 1; }
