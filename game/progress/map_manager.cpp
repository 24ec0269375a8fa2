/*
 * Holds each level's open flag in memory, filled from the local store on construction and written
 * back when a level opens.
 */
#include "game/progress/map_manager.h"

#include "game/framework/local_manager.h"

namespace {

static_assert(MapManager::kLevelCount == LocalManager::kMapLevelCount, "the store keeps every level");

}  // namespace

MapManager::MapManager() {
    // The records must exist first, as loading only sets flags on records already in the list.
    onInitMap();
    loadMaps();
}

void MapManager::onInitMap() {
    for (int id = 1; id <= kLevelCount; ++id) maps.push_back(MAP_TYPE{id, false});
}

void MapManager::loadMaps() {
    const LocalManager* local = LocalManager::getInstance();
    for (MAP_TYPE& map : maps) map.open = local->getMapOpen(map.id);
}

void MapManager::onOpenMap(int id) {
    for (MAP_TYPE& map : maps) {
        if (map.id != id || map.open) continue;
        setNewOpenMap(id);
        map.open = true;
        LocalManager* local = LocalManager::getInstance();
        // Every flag is handed over before the single write, not just the changed one.
        for (const MAP_TYPE& each : maps) local->setMapOpen(each.id, each.open);
        local->onWriteLocal_Map();
        return;
    }
}

MAP_TYPE MapManager::getMap(int id) const {
    for (const MAP_TYPE& map : maps) {
        if (map.id == id) return map;
    }
    return MAP_TYPE{id, false};
}
