/*
 * Keeps up to three child nodes as the item's looks and makes at most one of them visible. The
 * image setters swap children through replaceImage, and the state changes first update the
 * MenuItem flags. Both then rely on showCurrentImage, which picks the node from those flags.
 */
#include "engine/ui/menu_item_sprite.h"

namespace engine {

MenuItemSprite* MenuItemSprite::create(Node* normal, Node* selected, Node* disabled,
                                       const Callback& callback) {
    MenuItemSprite* item = createAutoreleased<MenuItemSprite>();
    if (item != nullptr) item->setUp(normal, selected, disabled, callback);
    return item;
}

void MenuItemSprite::setUp(Node* normal, Node* selected, Node* disabled, const Callback& callback) {
    setNormalImage(normal);
    setSelectedImage(selected);
    setDisabledImage(disabled);
    setCallback(callback);
}

void MenuItemSprite::replaceImage(Node*& slot, Node* image) {
    // Setting the same node again must not remove it, since removal could drop its last reference.
    if (image == slot) return;
    if (slot != nullptr) removeChild(slot, true);
    slot = image;
    if (image != nullptr) {
        image->setAnchorPoint(Vec2(0, 0));
        image->setPosition(Vec2(0, 0));
        addChild(image);
    }
    showCurrentImage();
}

void MenuItemSprite::setNormalImage(Node* image) {
    replaceImage(normal_, image);
    // Without a normal node the item has zero size, even when the other looks exist.
    setContentSize(image != nullptr ? image->getContentSize() : Size());
}

void MenuItemSprite::setSelectedImage(Node* image) {
    replaceImage(selected_, image);
}

void MenuItemSprite::setDisabledImage(Node* image) {
    replaceImage(disabled_, image);
}

void MenuItemSprite::selected() {
    MenuItem::selected();
    showCurrentImage();
}

void MenuItemSprite::unselected() {
    MenuItem::unselected();
    showCurrentImage();
}

void MenuItemSprite::setEnabled(bool enabled) {
    MenuItem::setEnabled(enabled);
    showCurrentImage();
}

void MenuItemSprite::showCurrentImage() {
    Node* shown = normal_;
    // Disabled wins over pressed: a disabled item without a disabled node shows the normal one,
    // even while selected.
    if (!isEnabled() && disabled_ != nullptr) shown = disabled_;
    if (isEnabled() && isSelected() && selected_ != nullptr) shown = selected_;
    for (Node* image : {normal_, selected_, disabled_}) {
        if (image != nullptr) image->setVisible(image == shown);
    }
}

}  // namespace engine
