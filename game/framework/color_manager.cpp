/*
 * Recolours connected areas of an image in memory, then gives the sprite a texture made from the
 * result. A tap becomes a picture pixel, whose colour onClickColor stores as the one to match;
 * decodeDrawImage then spreads outwards through drawImage. Filled pixels are noted by byte offset,
 * so that drawImageEnd can lift their marks before showPicture builds the texture. The colour must
 * be sampled before each spread, and addColorImage has to come before any drawing.
 */
#include "game/framework/color_manager.h"

#include <utility>

#include "engine/base/log.h"
#include "engine/render/texture.h"
#include "game/framework/draw_image_manager.h"

namespace {

constexpr char kSubsystem[] = "COLOR";

ColorManager* instance = nullptr;

struct PixelStep {
    int dx = 0;
    int dy = 0;
};

// The fill's neighbours, in the order they join the next ring.
constexpr PixelStep kNeighbours[] = {{-1, 0}, {1, 0}, {0, -1}, {0, 1}};
// For a touch at pixel (50, 40) the starts are (50, 40), (40, 40), (50, 50), (60, 40) and (50,
// 30), in that order.
constexpr PixelStep kCircleSteps[] = {{0, 0},
                                      {-ColorManager::kCircleReachPixels, 0},
                                      {0, ColorManager::kCircleReachPixels},
                                      {ColorManager::kCircleReachPixels, 0},
                                      {0, -ColorManager::kCircleReachPixels}};

bool isBlack(const unsigned char* pixel) {
    return pixel[0] == 0 && pixel[1] == 0 && pixel[2] == 0;
}

}  // namespace

ColorManager* ColorManager::getInstance() {
    if (instance == nullptr) instance = new ColorManager();
    return instance;
}

void ColorManager::reset() {
    delete instance;
    instance = nullptr;
}

void ColorManager::addColorImage(engine::Sprite* sprite, const std::string& file) {
    engine::RefPtr<engine::Image> picture(engine::Image::createHeld());
    picture->initWithImageFile(file);
    colorImage_ = picture;
    colorSprite_ = sprite;
    // Old offsets point into the previous picture's bytes, so they must not outlive the change.
    filledOffsets_.clear();
}

// A hit overwrites fillColor_, so this is more than a query; a miss leaves the last colour in
// place. Only exact 0, 0, 0 counts as black: (1, 0, 0) still starts a fill.
bool ColorManager::onClickColor(int x, int y) {
    const unsigned char* pixel = pixelAt(x, y);
    if (pixel == nullptr || isBlack(pixel)) return false;
    fillColor_ = engine::Color3B{pixel[0], pixel[1], pixel[2]};
    return true;
}

void ColorManager::drawColor(const engine::Vec2& worldPoint, const engine::Color3B& color) {
    if (!hasPicture()) return;
    const DRAWCOLOR at = toPicturePoint(worldPoint);
    if (!onClickColor(at.x, at.y)) return;
    decodeDrawImage(engine::Vec2(static_cast<float>(at.x), static_cast<float>(at.y)), color);
    drawImageEnd();
    showPicture();
}

void ColorManager::drawCircleColor(const engine::Vec2& worldPoint, const engine::Color3B& color) {
    if (!hasPicture()) return;
    const DRAWCOLOR at = toPicturePoint(worldPoint);
    for (const PixelStep& step : kCircleSteps) {
        const int x = at.x + step.dx;
        const int y = at.y + step.dy;
        // A point inside an area filled a moment ago samples the new colour, but the marks there
        // keep it from being filled twice. The marks therefore stay until all five starts are
        // done.
        if (onClickColor(x, y)) {
            decodeDrawImage(engine::Vec2(static_cast<float>(x), static_cast<float>(y)), color);
        }
    }
    drawImageEnd();
    showPicture();
}

void ColorManager::decodeDrawImage(const engine::Vec2& point, const engine::Color3B& color) {
    const int x = DrawImageManager::truncateToPixel(point.x);
    const int y = DrawImageManager::truncateToPixel(point.y);
    std::vector<DRAWCOLOR> ring;
    // The start pixel is not queued itself; a neighbour that gets filled queues it back.
    for (const PixelStep& step : kNeighbours) ring.push_back(DRAWCOLOR{x + step.dx, y + step.dy});
    std::vector<DRAWCOLOR> next;
    // Spreads one ring at a time; a filled pixel carries the mark, so it never matches again.
    while (!ring.empty()) {
        next.clear();
        for (const DRAWCOLOR& pixel : ring) {
            if (!drawImage(pixel.x, pixel.y, color)) continue;
            for (const PixelStep& step : kNeighbours) {
                next.push_back(DRAWCOLOR{pixel.x + step.dx, pixel.y + step.dy});
            }
        }
        std::swap(ring, next);
    }
}

bool ColorManager::drawImage(int x, int y, const engine::Color3B& color) {
    unsigned char* pixel = pixelAt(x, y);
    // The alpha test ends the spread even when the new colour equals the area's own, since a
    // painted pixel would still match by colour alone.
    if (pixel == nullptr || pixel[3] != kOpaqueAlpha ||
        engine::Color3B{pixel[0], pixel[1], pixel[2]} != fillColor_) {
        return false;
    }
    pixel[0] = color.r;
    pixel[1] = color.g;
    pixel[2] = color.b;
    pixel[3] = kFilledAlpha;
    filledOffsets_.push_back(static_cast<std::size_t>(pixel - colorImage_->getData()));
    return true;
}

void ColorManager::drawImageEnd() {
    if (colorImage_ && colorImage_->isValid()) {
        unsigned char* bytes = colorImage_->getData();
        // Byte 3 of a pixel is its alpha; a mark left at 254 would shut the pixel out of later
        // fills.
        for (const std::size_t offset : filledOffsets_) bytes[offset + 3] = kOpaqueAlpha;
    }
    filledOffsets_.clear();
}

bool ColorManager::hasPicture() const {
    if (colorImage_ && colorImage_->isValid() && colorSprite_) return true;
    engine::Log::warning(kSubsystem, "no picture to colour; addColorImage gives one with its sprite");
    return false;
}

unsigned char* ColorManager::pixelAt(int x, int y) const {
    if (!colorImage_ || !DrawImageManager::isInPicture(*colorImage_, x, y)) return nullptr;
    return colorImage_->getData() + DrawImageManager::pixelOffset(*colorImage_, x, y);
}

DRAWCOLOR ColorManager::toPicturePoint(const engine::Vec2& worldPoint) const {
    const engine::Vec2 local = colorSprite_->convertToNodeSpace(worldPoint);
    return DRAWCOLOR{DrawImageManager::truncateToPixel(local.x), DrawImageManager::truncateToPixel(local.y)};
}

void ColorManager::showPicture() {
    // Without a new texture the sprite keeps the one it has.
    if (engine::Texture* texture = engine::Texture::createWithImage(*colorImage_))
        colorSprite_->setTexture(texture);
}
