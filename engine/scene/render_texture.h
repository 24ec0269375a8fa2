#pragma once

#include <string>

#include "engine/base/color.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"

namespace engine {

class Image;
class Sprite;
class Texture;

/// A node holding an off-screen picture that nodes can be drawn into, shown through its own sprite.
/// Drawing happens at once, through the window's renderer.
class RenderTexture final : public Node {
public:
    /// A transparent picture of the size in pixels; null for a bad size.
    static RenderTexture* create(int widthPixels, int heightPixels);
    bool init() override { return Node::init(); }

    /// Starts drawing into the picture, keeping what is there.
    void begin();
    /// Starts drawing into the picture, cleared to the colour.
    void beginWithClear(const Color4B& color);
    /// Draws the node and its subtree where they stand on the window.
    void visitNode(Node* node);
    /// Ends drawing.
    void end();
    /// Clears the picture to the colour.
    void clear(const Color4B& color);

    /// The picture's pixels the right way up (first row at the top); null without a renderer.
    RefPtr<Image> newImage() const;
    /// Writes the picture as PNG or JPEG, chosen by the path's extension.
    bool saveToFile(const std::string& path, bool keepAlpha = true) const;
    Sprite* getSprite() const { return sprite_; }
    Texture* getTexture() const;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    RenderTexture() = default;
    bool setUp(int widthPixels, int heightPixels);
    void beginDrawing(bool clearFirst, const Color4B& color);

    Sprite* sprite_ = nullptr;  ///< a child, owned through the tree
    bool drawing_ = false;
};

}  // namespace engine
