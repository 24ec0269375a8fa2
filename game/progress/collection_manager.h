#pragma once

#include <vector>

#include "game/base/singleton.h"

/// One collectible card: its number (the tag of its album node and the number in its picture), its value
/// and whether it has been won.
struct COLLECT_TYPE {
    int id = 0;
    int value = 0;
    bool open = false;
};

/// The twelve collectible cards and which of them are won.
class CollectionManager final : public Singleton<CollectionManager> {
public:
    static constexpr int kCardCount = 12;
    /// A card's value: kValueBase + kValueStep x (id - 1).
    static constexpr int kValueBase = 5;
    static constexpr int kValueStep = 100;

    CollectionManager(const CollectionManager&) = delete;
    CollectionManager& operator=(const CollectionManager&) = delete;

    /// Appends the twelve cards, closed.
    void onInitCollect();
    /// A copy of the card's record; an unknown id gives a closed record with that id.
    COLLECT_TYPE getCollect(int id) const;
    /// Called on every item tap and tool release; winning a card that way is not part of this game.
    void onOpenCollect();

private:
    friend class Singleton<CollectionManager>;
    /// The cards, with the open flags read from the store at start.
    CollectionManager();

    std::vector<COLLECT_TYPE> cards;
};
