#pragma once

#include <vector>

#include "game/base/singleton.h"

/// One level of the map: its number (also the tag of its nodes on the map) and whether it can be chosen.
struct MAP_TYPE {
    int id = 0;
    bool open = false;
};

/// The six levels of the level map and the one the flag stands on.
class MapManager : public Singleton<MapManager> {
public:
    static constexpr int kLevelCount = 6;
    /// The level the flag stands on at every start.
    static constexpr int kFirstMap = 1;

    MapManager(const MapManager&) = delete;
    MapManager& operator=(const MapManager&) = delete;
    virtual ~MapManager() = default;

    /// Appends the six levels, closed, in id order.
    void onInitMap();
    /// Opens a closed level, notes it as opened last and saves the map; an open level changes nothing.
    void onOpenMap(int id);
    /// A copy of the level's record; an unknown id gives a closed record with that id.
    MAP_TYPE getMap(int id) const;

    /// The level opened last by onOpenMap; 0 before any.
    virtual int getNewOpenMap() const { return newOpenMap; }
    virtual void setNewOpenMap(int id) { newOpenMap = id; }
    /// The level the flag stands on.
    virtual int getCurrentMap() const { return currentMap; }
    virtual void setCurrentMap(int id) { currentMap = id; }

private:
    friend class Singleton<MapManager>;
    /// The levels, with the open flags read from the store at start.
    MapManager();

    /// Takes the open flags the start-up read left in the persistence manager.
    void loadMaps();

    int newOpenMap = 0;
    int currentMap = kFirstMap;
    std::vector<MAP_TYPE> maps;
};
