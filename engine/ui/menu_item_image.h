#pragma once

#include <string>

#include "engine/ui/menu_item_sprite.h"

namespace engine {

/// A menu item whose three looks are sprites of picture files; an empty name for the pressed or disabled
/// picture shows the normal one instead.
class MenuItemImage final : public MenuItemSprite {
public:
    /// An item of the pictures (found through the search paths) calling `callback` on activation.
    static MenuItemImage* create(const std::string& normalFile, const std::string& selectedFile,
                                 const std::string& disabledFile, const Callback& callback);

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    MenuItemImage() = default;
};

}  // namespace engine
