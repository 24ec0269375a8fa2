/*
 * Turns touches into presses on a menu's items. The listener made in init is registered when the
 * menu enters the scene and feeds four handlers, which share pressed_: the item under the finger
 * from touch start until end, cancel or exit. An item is activated only if the touch also ends
 * over it.
 */
#include "engine/ui/menu.h"

#include <utility>

#include "engine/app/director.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/event/touch.h"
#include "engine/ui/menu_item.h"

namespace engine {
namespace {
bool hasArea(const Node* node) {
    const Size& size = node->getContentSize();
    return size.width > 0 && size.height > 0;
}
}  // namespace

Menu* Menu::create() {
    return createAutoreleased<Menu>();
}

Menu* Menu::createWithArray(const std::vector<MenuItem*>& items) {
    Menu* menu = create();
    if (menu == nullptr) return nullptr;
    for (MenuItem* item : items) menu->addChild(item);
    return menu;
}

bool Menu::init() {
    setContentSize(Director::getInstance()->getWinSize());
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(true);
    // The callbacks capture a plain this: a counted reference would make the menu and its listener
    // keep each other alive.
    listener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
    listener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
    listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
    listener_->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    return true;
}

void Menu::onEnter() {
    Node::onEnter();
    // Cleanup unregisters the listener; a menu that comes back registers it again.
    if (!listener_->isRegistered()) {
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(),
                                                                                              this);
    }
}

void Menu::onExit() {
    // A touch that began before the menu left ends here: no look stays pressed, nothing is activated.
    if (pressed_) std::exchange(pressed_, nullptr)->unselected();
    Node::onExit();
}

// A hidden ancestor hides the menu too, though the menu's own flag still says visible, so the
// whole parent chain is checked.
bool Menu::isShownInScene() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

MenuItem* Menu::getItemForTouch(const Vec2& worldPoint) const {
    if (!isShownInScene()) return nullptr;
    // Item bounding boxes are in the menu's space, so the world point is converted once for all of
    // them.
    const Vec2 local = convertToNodeSpace(worldPoint);
    const std::vector<Node*>& children = getChildren();
    // Goes from the last child to the first, so where items overlap the later one gets the touch.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        auto* item = dynamic_cast<MenuItem*>(*it);
        if (item == nullptr || !item->isVisible() || !item->isEnabled() || !hasArea(item)) continue;
        if (item->getBoundingBox().containsPoint(local)) return item;
    }
    return nullptr;
}

bool Menu::onTouchBegan(Touch* touch, Event*) {
    // A second finger is refused while an item is pressed, so there is at most one pressed item.
    if (!enabled_ || pressed_) return false;
    MenuItem* item = getItemForTouch(touch->getLocation());
    if (item == nullptr) return false;
    pressed_ = item;
    item->selected();
    return true;
}

void Menu::onTouchMoved(Touch* touch, Event*) {
    if (!pressed_) return;
    // The full lookup runs again, so an item that is hidden, disabled or covered by another during
    // the touch no longer counts as under the finger.
    const bool over = getItemForTouch(touch->getLocation()) == pressed_.get();
    // Calls the item only when the finger crosses its edge, not on every move.
    if (over == pressed_->isSelected()) return;
    if (over) {
        pressed_->selected();
    } else {
        pressed_->unselected();
    }
}

void Menu::onTouchEnded(Touch* touch, Event*) {
    if (!pressed_) return;
    RefPtr<Menu> keep(this);  // the item's callback may remove the menu
    // The local reference keeps the item alive through activate, even if its callback removes it
    // from the menu.
    RefPtr<MenuItem> item = std::move(pressed_);
    item->unselected();
    if (getItemForTouch(touch->getLocation()) == item.get()) item->activate();
}

void Menu::onTouchCancelled(Touch*, Event*) {
    if (!pressed_) return;
    RefPtr<MenuItem> item = std::move(pressed_);
    item->unselected();
}

Menu::~Menu() = default;

}  // namespace engine
