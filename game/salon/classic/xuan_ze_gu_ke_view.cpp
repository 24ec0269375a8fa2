/*
 * Runs the screen where a tap picks one customer. onRun builds it with no tick and no next button.
 * A touch is then handled in two halves: its start looks for a customer under the finger and keeps
 * her as the click node, and its end reads that node, stores the customer's tag and moves the tick
 * to her.
 */
#include "game/salon/classic/xuan_ze_gu_ke_view.h"

#include <string>

#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "engine/ui/menu_item.h"
#include "game/framework/button_layer.h"
#include "game/framework/data_manager.h"
#include "game/framework/effect_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sound_manager.h"

namespace {

constexpr const char* kCustomerName = "guke";
constexpr const char* kTickName = "duigou";
constexpr const char* kChooseSound = "doudou.mp3";

constexpr const char* kLogTag = "CHOOSE";

// Customers share this one name, so the name finds them all and only the tag tells one from
// another.
bool isCustomer(const engine::Node* node) {
    return node->getName() == kCustomerName;
}

}  // namespace

XuanZeGuKeView* XuanZeGuKeView::create() {
    return engine::createAutoreleased<XuanZeGuKeView>();
}

void XuanZeGuKeView::onRun() {
    loadScreenNodes(kBackgroundFile, kUIFile, ALIGN_CENTER, ScreenUI::Looping);
    // The warning is for a UI that did load but holds no customer; without a UI there is nothing
    // to search.
    if (getUINode() != nullptr && getUIChild(kCustomerName) == nullptr) {
        engine::Log::warning(kLogTag, std::string(kUIFile) + " has no \"" + kCustomerName + "\"");
    }
    hideTicks();
    ButtonLayer::getInstance()->setNextVisible(false);
}

void XuanZeGuKeView::hideTicks() {
    if (getUINode() == nullptr) return;
    for (engine::Node* child : getUINode()->getChildren()) {
        if (!isCustomer(child)) continue;
        if (engine::Node* tick = child->getChildByName(kTickName)) tick->setVisible(false);
    }
}

bool XuanZeGuKeView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Cleared first, so that a touch that hits nobody does not leave the customer of an earlier
    // touch as the click node.
    setClickNode(nullptr);
    if (getUINode() == nullptr) return false;
    for (engine::Node* child : getUINode()->getChildren()) {
        if (isCustomer(child) && getIsClickNode(child, touch->getLocation())) {
            setClickNode(child);
            return true;
        }
    }
    return false;
}

void XuanZeGuKeView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* customer = getClickNode();
    if (customer == nullptr) return;
    // Clearing every tick before one is shown keeps a single tick when the player changes her
    // mind.
    hideTicks();
    SoundManager::getInstance()->onPlayEffect(kChooseSound);
    DataManager::getInstance()->setSelectGuKe(customer->getTag());
    EffectManager::getInstance()->playToBigToSmall(customer, 1, 1);
    if (engine::Node* tick = customer->getChildByName(kTickName)) {
        tick->setVisible(true);
        EffectManager::getInstance()->playToFlatToInit(tick, kTickScale, kTickScale);
    }
    ButtonLayer* buttons = ButtonLayer::getInstance();
    // A later choice finds the button already visible and leaves it alone.
    if (buttons->getNextItem() != nullptr && !buttons->getNextItem()->isVisible())
        buttons->setNextVisible(true);
}
