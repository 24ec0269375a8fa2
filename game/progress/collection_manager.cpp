#include "game/progress/collection_manager.h"

#include <memory>

#include "game/framework/local_manager.h"

namespace {

static_assert(CollectionManager::kCardCount == LocalManager::kCollectionCardCount,
              "the store keeps every card");

std::unique_ptr<CollectionManager>& holder() {
    static std::unique_ptr<CollectionManager> instance;
    return instance;
}

}  // namespace

CollectionManager* CollectionManager::getInstance() {
    std::unique_ptr<CollectionManager>& instance = holder();
    if (!instance) {
        instance.reset(new CollectionManager());
        instance->onInitCollect();
        const LocalManager* local = LocalManager::getInstance();
        for (COLLECT_TYPE& card : instance->cards) card.open = local->getCollectionOpen(card.id);
    }
    return instance.get();
}

void CollectionManager::reset() {
    holder().reset();
}

void CollectionManager::onInitCollect() {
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
