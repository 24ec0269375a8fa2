/*
 * Keeps the trophy records in memory and copies them to and from LocalManager. The constructor
 * builds the records first and then fills them from the store; each later change is written back
 * at once. A win also leaves its number in newOpenTrophy, which is not saved; getIsNewOpenTrophy
 * answers it with a popup, and the popup resets it.
 */
#include "game/progress/trophy_manager.h"

#include <string>

#include "engine/base/log.h"
#include "game/framework/local_manager.h"
#include "game/framework/ui_layer.h"
#include "game/progress/trophy_open_view.h"

namespace {

static_assert(TrophyManager::kTrophyCount == LocalManager::kTrophyCount, "the store keeps every trophy");

constexpr const char* kLogTag = "TROPHY";

void logUnknown(const char* operation, int id) {
    engine::Log::warning(kLogTag, std::string(operation) + " [" + std::to_string(id) + "]: no such trophy");
}

}  // namespace

TrophyManager::TrophyManager() {
    onInitTrophy();
    loadTrophies();
}

void TrophyManager::onInitTrophy() {
    // Ids start at 1, leaving 0 for kNoNewTrophy and for the empty record.
    for (int id = 1; id <= kTrophyCount; ++id) trophies.push_back(TROPHY_TYPE{id, 0, 0, false});
}

void TrophyManager::loadTrophies() {
    const LocalManager* local = LocalManager::getInstance();
    for (TROPHY_TYPE& trophy : trophies) {
        const LocalTrophyRecord stored = local->getTrophy(trophy.id);
        trophy.x = stored.x;
        trophy.y = stored.y;
        trophy.open = stored.open;
    }
}

void TrophyManager::saveTrophies() {
    LocalManager* local = LocalManager::getInstance();
    for (const TROPHY_TYPE& trophy : trophies) local->setTrophy(trophy.id, {trophy.x, trophy.y, trophy.open});
    local->onWriteLocal_Trophy();
}

TROPHY_TYPE* TrophyManager::findTrophy(int id) {
    for (TROPHY_TYPE& trophy : trophies) {
        if (trophy.id == id) return &trophy;
    }
    return nullptr;
}

void TrophyManager::onOpenTrophy(int id) {
    TROPHY_TYPE* trophy = findTrophy(id);
    if (trophy == nullptr) {
        logUnknown("onOpenTrophy", id);
        return;
    }
    // Leaving here keeps a repeated win from being announced again.
    if (trophy->open) return;
    trophy->open = true;
    // A second win before the announcement takes the place of the first, which stays won.
    setNewOpenTrophy(id);
    saveTrophies();
}

void TrophyManager::changeTrophyPosition(int id, int x, int y) {
    TROPHY_TYPE* trophy = findTrophy(id);
    if (trophy == nullptr) {
        logUnknown("changeTrophyPosition", id);
        return;
    }
    trophy->x = x;
    trophy->y = y;
    saveTrophies();
}

TROPHY_TYPE TrophyManager::getTrophy(int id) const {
    for (const TROPHY_TYPE& trophy : trophies) {
        if (trophy.id == id) return trophy;
    }
    logUnknown("getTrophy", id);
    return TROPHY_TYPE{};
}

bool TrophyManager::getIsNewOpenTrophy() {
    if (getNewOpenTrophy() < 1) return false;
    // The number stays set here because the popup reads it before clearing it.
    UiLayer::getInstance()->addChild(TrophyOpenView::create());
    return true;
}
