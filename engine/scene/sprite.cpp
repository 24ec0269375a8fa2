/*
 * Shows a rectangle of a texture as one quad. Setting a file resolves it through the texture cache
 * and passes it to the texture overload, which selects the whole texture; setTextureRect then
 * stores the rectangle and sizes the node to it. Drawing reads that state and stretches the
 * rectangle over the current content size.
 */
#include "engine/scene/sprite.h"

#include "engine/base/log.h"
#include "engine/render/quad.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/sprite_frame.h"

namespace engine {
namespace {
// A null texture gives an empty rectangle, which also brings the sprite's content size to zero.
Rect wholeTexture(const Texture* texture) {
    if (texture == nullptr) return {};
    return {0, 0, static_cast<float>(texture->getPixelsWide()), static_cast<float>(texture->getPixelsHigh())};
}
}  // namespace

Sprite* Sprite::create() {
    return createAutoreleased<Sprite>();
}

Sprite* Sprite::create(const std::string& file) {
    Sprite* sprite = create();
    if (sprite != nullptr) sprite->setTexture(file);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture) {
    Sprite* sprite = create();
    if (sprite != nullptr) sprite->setTexture(texture);
    return sprite;
}

Sprite* Sprite::createWithTexture(Texture* texture, const Rect& textureRect) {
    Sprite* sprite = createWithTexture(texture);
    // Has to follow the texture, since setTexture resets the rectangle to the whole picture.
    if (sprite != nullptr) sprite->setTextureRect(textureRect);
    return sprite;
}

Sprite* Sprite::createWithSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return nullptr;
    return createWithTexture(frame->getTexture(), frame->getRect());
}

bool Sprite::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void Sprite::setTexture(const std::string& file) {
    Texture* texture = TextureCache::getInstance().addImage(file);
    if (texture == nullptr) {
        Log::warning("SPRITE", "[" + file + "]: picture not found; showing the placeholder");
        texture = TextureCache::getInstance().getPlaceholderTexture();
    }
    setTexture(texture);
    // Set last because the texture overload clears the name. It stays the requested file even when
    // the placeholder is shown.
    pictureName_ = file;
}

void Sprite::setTexture(Texture* texture) {
    texture_ = texture;
    pictureName_.clear();
    setTextureRect(wholeTexture(texture));
}

void Sprite::setTextureRect(const Rect& rect) {
    textureRect_ = rect;
    setContentSize(rect.size);
}

void Sprite::setSpriteFrame(SpriteFrame* frame) {
    if (frame == nullptr) return;
    // Compared before texture_ is replaced: a frame of the same texture keeps the file name,
    // another texture drops it. setTexture is bypassed because it would clear the name.
    const std::string keepName = frame->getTexture() == texture_.get() ? pictureName_ : std::string();
    texture_ = frame->getTexture();
    setTextureRect(frame->getRect());
    pictureName_ = keepName;
}

// Builds a new frame on each call; null when the sprite has no texture.
SpriteFrame* Sprite::getSpriteFrame() const {
    return SpriteFrame::createWithTexture(texture_.get(), textureRect_);
}

// Compares texture and rectangle, not frame identity, so two separate frames with equal contents
// both match.
bool Sprite::isFrameDisplayed(const SpriteFrame* frame) const {
    return frame != nullptr && frame->getTexture() == texture_.get() && frame->getRect() == textureRect_;
}

void Sprite::draw(Renderer& renderer, const DrawState& state) {
    if (texture_ == nullptr || state.opacity == 0) return;
    const Color4B color{state.color.r, state.color.g, state.color.b, state.opacity};
    // A 32 x 32 rectangle with the content size set to 64 x 64 is drawn at double size.
    drawTexturedQuad(renderer, texture_.get(), textureRect_, getContentSize(), state.nodeToWorld, color,
                     blend_, flippedX_, flippedY_);
}

}  // namespace engine
