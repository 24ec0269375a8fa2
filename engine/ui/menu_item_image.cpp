/*
 * Builds up to three sprites from file names and hands them to the inherited setUp.
 */
#include "engine/ui/menu_item_image.h"

#include "engine/scene/sprite.h"

namespace engine {
namespace {
// An empty pressed or disabled name gives null, for which showCurrentImage falls back to the
// normal sprite.
Node* spriteOrNull(const std::string& file) {
    return file.empty() ? nullptr : Sprite::create(file);
}
}  // namespace

MenuItemImage* MenuItemImage::create(const std::string& normalFile, const std::string& selectedFile,
                                     const std::string& disabledFile, const Callback& callback) {
    MenuItemImage* item = createAutoreleased<MenuItemImage>();
    if (item != nullptr) {
        item->setUp(spriteOrNull(normalFile), spriteOrNull(selectedFile), spriteOrNull(disabledFile),
                    callback);
    }
    return item;
}

}  // namespace engine
