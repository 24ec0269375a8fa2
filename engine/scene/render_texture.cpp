/*
 * Draws nodes into an off-screen texture by pushing it as the window renderer's target and popping
 * it afterwards. A drawing runs from begin or beginWithClear through visitNode calls to end, and
 * drawing_ records that a push still awaits its pop. The sprite holds the texture, so the same
 * picture is both drawn into and shown.
 */
#include "engine/scene/render_texture.h"

#include "engine/base/log.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene/node_runtime.h"
#include "engine/scene/sprite.h"

namespace engine {
namespace {
Renderer* windowRenderer() {
    return NodeRuntime::window().getRenderer();
}

// Rebuilds what the parent would pass down in a normal visit, so a node drawn alone keeps its
// place and inherited opacity. A node without a parent gets the default state.
DrawState parentStateOf(const Node* node) {
    DrawState state;
    const Node* parent = node->getParent();
    if (parent == nullptr) return state;
    state.nodeToWorld = parent->getNodeToWorldTransform();
    state.opacity = parent->getDisplayedOpacity();
    return state;
}
}  // namespace

RenderTexture* RenderTexture::create(int widthPixels, int heightPixels) {
    RenderTexture* node = createAutoreleased<RenderTexture>();
    if (node == nullptr || !node->setUp(widthPixels, heightPixels)) return nullptr;
    return node;
}

bool RenderTexture::setUp(int widthPixels, int heightPixels) {
    Texture* texture = Texture::createRenderTarget(widthPixels, heightPixels);
    if (texture == nullptr) {
        Log::warning("RENDERTEXTURE",
                     "bad size " + std::to_string(widthPixels) + " x " + std::to_string(heightPixels));
        return false;
    }
    sprite_ = Sprite::createWithTexture(texture);
    setContentSize(texture->getContentSize());
    sprite_->setAnchorPoint(Vec2(0, 0));
    addChild(sprite_);
    return true;
}

// Needs a successful setUp, which creates the sprite; create returns no node without it.
Texture* RenderTexture::getTexture() const {
    return sprite_->getTexture();
}

void RenderTexture::beginDrawing(bool clearFirst, const Color4B& color) {
    Renderer* renderer = windowRenderer();
    if (renderer == nullptr) {
        Log::warning("RENDERTEXTURE", "no renderer; nothing is drawn");
        return;
    }
    // Drawings do not nest: begin, begin, end gives push, pop, push, pop, which keeps the target
    // stack balanced.
    if (drawing_) end();
    renderer->pushTarget(getTexture(), clearFirst, color);
    drawing_ = true;
}

void RenderTexture::begin() {
    beginDrawing(false, Color4B{0, 0, 0, 0});
}

void RenderTexture::beginWithClear(const Color4B& color) {
    beginDrawing(true, color);
}

void RenderTexture::visitNode(Node* node) {
    Renderer* renderer = windowRenderer();
    if (!drawing_ || renderer == nullptr || node == nullptr) return;
    node->visit(*renderer, parentStateOf(node));
}

void RenderTexture::end() {
    Renderer* renderer = windowRenderer();
    if (!drawing_ || renderer == nullptr) return;
    renderer->popTarget();
    drawing_ = false;
}

// Leaves no drawing open, even one begun earlier, so call begin again before visitNode.
void RenderTexture::clear(const Color4B& color) {
    beginWithClear(color);
    end();
}

RefPtr<Image> RenderTexture::newImage() const {
    Renderer* renderer = windowRenderer();
    if (renderer == nullptr) return nullptr;
    // Pushed without clearing to keep the pixels, and read before the pop while the texture is
    // still the target. drawing_ is untouched, so an open drawing continues afterwards.
    renderer->pushTarget(getTexture(), false, Color4B{0, 0, 0, 0});
    RefPtr<Image> image = renderer->readPixels();
    renderer->popTarget();
    return image;
}

bool RenderTexture::saveToFile(const std::string& path, bool keepAlpha) const {
    RefPtr<Image> image = newImage();
    if (!image) {
        Log::warning("RENDERTEXTURE", "[" + path + "]: no picture to save");
        return false;
    }
    return image->saveToFile(path, keepAlpha);
}

}  // namespace engine
