/*
 * Builds the card table with ids from 1 to kCardCount, then copies each won flag from the local
 * store once, at construction; lookups scan the table by id.
 */
#include "game/progress/collection_manager.h"

#include "game/framework/local_manager.h"

namespace {

static_assert(CollectionManager::kCardCount == LocalManager::kCollectionCardCount,
              "the store keeps every card");

}  // namespace

CollectionManager::CollectionManager() {
    onInitCollect();
    const LocalManager* local = LocalManager::getInstance();
    for (COLLECT_TYPE& card : cards) card.open = local->getCollectionOpen(card.id);
}

void CollectionManager::onInitCollect() {
    // Card 1 is worth 5, card 2 is worth 105 and card 12 is worth 1105.
    for (int id = 1; id <= kCardCount; ++id)
        cards.push_back(COLLECT_TYPE{id, kValueBase + kValueStep * (id - 1), false});
}

COLLECT_TYPE CollectionManager::getCollect(int id) const {
    for (const COLLECT_TYPE& card : cards) {
        if (card.id == id) return card;
    }
    return COLLECT_TYPE{id, 0, false};
}

void CollectionManager::onOpenCollect() {}
