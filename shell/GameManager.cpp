/*
 * Creates the shared record on first use and registers its fields for resetting.
 */
#include "shell/GameManager.h"

#include "platform/scene/registry.h"

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
    if (!instance) instance = new GameManager();
    return *instance;
}

namespace {
template <class V>
bool recordSlot(const char* name, V GameManager::*field) {
    // The reset clears a record that exists but never creates one; V{} is the field type's empty
    // value.
    return Registry::addSlot("GameManager", name, [field] {
        if (GameManager::instance) GameManager::instance->*field = V{};
    });
}
const bool registered = recordSlot("is_old_position", &GameManager::is_old_position) &&
                        recordSlot("BannerLoaded", &GameManager::BannerLoaded);
}  // namespace
