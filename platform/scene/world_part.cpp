/*
 * Keeps the makers of world parts in one process-wide list and runs them, in registration order,
 * for each world made.
 */
#include "platform/scene/world_part.h"

#include <stdexcept>

namespace {
std::vector<std::pair<WorldPart::Step, WorldPart::Maker>>& makers() {
    // Built on first use, so registrations from other files' static initialisation find it ready.
    static std::vector<std::pair<WorldPart::Step, WorldPart::Maker>> list;
    return list;
}
}  // namespace

bool WorldPart::add(Step step, Maker make) {
    makers().push_back({step, make});
    return true;
}

std::vector<WorldPart::Made> WorldPart::makeAll(World& w) {
    std::vector<Made> out;
    for (auto& [step, make] : makers()) out.push_back({step, make(w)});
    return out;
}
