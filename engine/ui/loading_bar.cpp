/*
 * Draws the part of a picture that matches a percentage, growing from the left or the right edge.
 * Loading sets the texture and the node's size, setPercent stores a clamped value, and draw cuts
 * the same fraction from both the picture and the node, so the picture is revealed and not
 * squeezed.
 */
#include "engine/ui/loading_bar.h"

#include "engine/base/log.h"
#include "engine/render/quad.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace engine {

LoadingBar* LoadingBar::create(const std::string& picture, float percent) {
    LoadingBar* bar = createAutoreleased<LoadingBar>();
    if (bar == nullptr) return nullptr;
    bar->loadTexture(picture);
    bar->setPercent(percent);
    return bar;
}

bool LoadingBar::init() {
    setAnchorPoint(Vec2(0.5f, 0.5f));
    return true;
}

void LoadingBar::loadTexture(const std::string& picture) {
    Texture* texture = TextureCache::getInstance().addImage(picture);
    if (texture == nullptr) {
        Log::warning("LOADINGBAR [" + picture + "]", "picture not found; showing the placeholder");
        texture = TextureCache::getInstance().getPlaceholderTexture();
    }
    texture_ = texture;
    // Keeps the requested name even when the placeholder is shown.
    pictureName_ = picture;
    setContentSize(texture->getContentSize());
}

// 150 becomes 100 and -5 becomes 0, so the fraction in draw stays within 0 to 1.
void LoadingBar::setPercent(float percent) {
    // Written so that NaN lands on 0 too.
    percent_ = percent > kFullPercent ? kFullPercent : (percent >= 0 ? percent : 0);
}

void LoadingBar::draw(Renderer& renderer, const DrawState& state) {
    if (texture_ == nullptr || state.opacity == 0 || percent_ <= 0) return;
    const float fraction = percent_ / kFullPercent;
    const Size size = getContentSize();
    const Size picture = texture_->getContentSize();
    // The node may be sized differently from its picture, so each width is scaled separately. At
    // 25 percent from the right, a 200-wide picture on a 400-wide bar shows picture columns 150 to
    // 200, drawn from x 300 to 400.
    const float shownWidth = size.width * fraction;
    const float pictureWidth = picture.width * fraction;
    const bool fromLeft = direction_ == Direction::Left;
    const Rect pictureRect(fromLeft ? 0 : picture.width - pictureWidth, 0, pictureWidth, picture.height);
    const float drawX = fromLeft ? 0 : size.width - shownWidth;
    const Color4B color{state.color.r, state.color.g, state.color.b, state.opacity};
    drawTexturedQuad(renderer, texture_.get(), pictureRect, Size(shownWidth, size.height),
                     state.nodeToWorld.after(AffineTransform::translation(drawX, 0)), color,
                     BlendMode::Alpha);
}

// The header only forward-declares Texture, so the destructor that releases texture_ is defined
// here, where the full type is known.
LoadingBar::~LoadingBar() = default;

}  // namespace engine
