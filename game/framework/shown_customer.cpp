#include "game/framework/shown_customer.h"

#include "engine/scene/node.h"
#include "game/framework/data_manager.h"

void ShownCustomer::show(engine::Node* first, engine::Node* second, int chosen) {
    if (first != nullptr) first->setVisible(chosen == kFirst);
    if (second != nullptr) second->setVisible(chosen == kSecond);
}

void ShownCustomer::showChosen(engine::Node* first, engine::Node* second) {
    show(first, second, DataManager::getInstance()->getSelectGuKe());
}

engine::Node* ShownCustomer::shown(engine::Node* first, engine::Node* second) {
    return first != nullptr && first->isVisible() ? first : second;
}
