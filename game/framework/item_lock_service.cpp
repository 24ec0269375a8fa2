/*
 * Keeps a single shared pointer to the installed locks in a function-local static, and has the
 * static queries check it for null before passing the question on.
 */
#include "game/framework/item_lock_service.h"

namespace {
ItemLockService*& installed() {
    static ItemLockService* service = nullptr;
    return service;
}
}  // namespace

ItemLockService* ItemLockService::getInstance() {
    return installed();
}

void ItemLockService::setInstance(ItemLockService* service) {
    installed() = service;
}

bool ItemLockService::isIconLocked(ListIconView* icon) {
    return installed() != nullptr && installed()->getIconIsLock(icon);
}

bool ItemLockService::isNodeLocked(engine::Node* node) {
    return installed() != nullptr && installed()->getNodeIsLock(node);
}
