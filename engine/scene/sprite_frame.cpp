/*
 * Pairs a texture with the rectangle to show, holding a reference that keeps the texture alive
 * with the frame. Loading from a file covers the full pixel size and gives null for a missing
 * picture, where Sprite shows a placeholder.
 */
#include "engine/scene/sprite_frame.h"

#include "engine/render/texture_cache.h"

namespace engine {

SpriteFrame* SpriteFrame::create(const std::string& file) {
    Texture* texture = TextureCache::getInstance().addImage(file);
    if (texture == nullptr) return nullptr;
    return createWithTexture(texture, Rect(0, 0, static_cast<float>(texture->getPixelsWide()),
                                           static_cast<float>(texture->getPixelsHigh())));
}

SpriteFrame* SpriteFrame::createWithTexture(Texture* texture, const Rect& rect) {
    if (texture == nullptr) return nullptr;
    SpriteFrame* frame = createAutoreleased<SpriteFrame>();
    frame->texture_ = texture;
    frame->rect_ = rect;
    return frame;
}

}  // namespace engine
