#pragma once

#include "engine/ui/menu_item.h"

namespace engine {

/// A menu item shown by one of three nodes (usually sprites): normal, pressed and disabled. A missing
/// pressed or disabled node shows the normal one instead. The item takes the normal node's size.
class MenuItemSprite : public MenuItem {
public:
    /// An item of the three nodes (selected and disabled may be null), calling `callback` on activation.
    static MenuItemSprite* create(Node* normal, Node* selected, Node* disabled, const Callback& callback);

    /// Replaces a look; the normal one also sets the item's size.
    void setNormalImage(Node* image);
    void setSelectedImage(Node* image);
    void setDisabledImage(Node* image);
    Node* getNormalImage() const { return normal_; }
    Node* getSelectedImage() const { return selected_; }
    Node* getDisabledImage() const { return disabled_; }

    void selected() override;
    void unselected() override;
    void setEnabled(bool enabled) override;

protected:
    MenuItemSprite() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    /// Sets the three looks and the callback.
    void setUp(Node* normal, Node* selected, Node* disabled, const Callback& callback);

private:
    void replaceImage(Node*& slot, Node* image);
    void showCurrentImage();

    // Children of the item, owned through the tree.
    Node* normal_ = nullptr;
    Node* selected_ = nullptr;
    Node* disabled_ = nullptr;
};

}  // namespace engine
