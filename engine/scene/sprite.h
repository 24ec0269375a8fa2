#pragma once

#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"

namespace engine {

class SpriteFrame;
class Texture;

/// A node that shows a rectangle of a texture at one texture pixel per unit, anchored at its centre.
/// Giving it a new picture resets its texture rectangle and content size to the whole new picture.
class Sprite : public Node {
public:
    /// A sprite with no picture (draws nothing); size it with setContentSize.
    static Sprite* create();
    /// A sprite of a picture found through the search paths; a picture that cannot be loaded gives the
    /// placeholder picture and a log line.
    static Sprite* create(const std::string& file);
    static Sprite* createWithTexture(Texture* texture);
    static Sprite* createWithTexture(Texture* texture, const Rect& textureRect);
    static Sprite* createWithSpriteFrame(SpriteFrame* frame);
    bool init() override;

    /// Shows the whole picture of the file (or the placeholder when it cannot be loaded).
    void setTexture(const std::string& file);
    /// Shows the whole texture; null shows nothing.
    void setTexture(Texture* texture);
    Texture* getTexture() const { return texture_.get(); }
    /// The file the picture came from; empty for a texture made in memory.
    const std::string& getPictureName() const { return pictureName_; }
    /// Shows part of the texture (texture pixels, origin top-left) and takes its size.
    void setTextureRect(const Rect& rect);
    const Rect& getTextureRect() const { return textureRect_; }
    void setSpriteFrame(SpriteFrame* frame);
    /// A frame of what the sprite shows now.
    SpriteFrame* getSpriteFrame() const;
    bool isFrameDisplayed(const SpriteFrame* frame) const;

    void setFlippedX(bool flipped) { flippedX_ = flipped; }
    void setFlippedY(bool flipped) { flippedY_ = flipped; }
    bool isFlippedX() const { return flippedX_; }
    bool isFlippedY() const { return flippedY_; }
    void setBlendMode(BlendMode blend) { blend_ = blend; }
    BlendMode getBlendMode() const { return blend_; }

    void draw(Renderer& renderer, const DrawState& state) override;

protected:
    Sprite() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);

private:
    RefPtr<Texture> texture_;
    std::string pictureName_;
    Rect textureRect_;
    bool flippedX_ = false;
    bool flippedY_ = false;
    BlendMode blend_ = BlendMode::Alpha;
};

}  // namespace engine
