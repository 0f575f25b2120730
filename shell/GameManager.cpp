#include "shell/GameManager.h"

GameManager* GameManager::instance = nullptr;

GameManager& GameManager::Instance() {
    if (!instance) instance = new GameManager();
    return *instance;
}

void GameManager::resetForNewRun() {
    if (instance) *instance = GameManager();
}
