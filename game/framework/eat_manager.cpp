/*
 * Erases parts of a picture held in memory and shows the result by giving its sprite a new texture
 * after each tap. addEatImage has to come first, since onClick needs both picture and sprite.
 * onClick picks a shape, cuts its bounds to the picture and passes the pixels inside to
 * onChangeRGB, which clears their alpha. The holes add up in eatImage_ until another picture is
 * loaded.
 */
#include "game/framework/eat_manager.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/event/touch.h"
#include "engine/render/texture.h"
#include "game/framework/draw_image_manager.h"

namespace {

constexpr char kSubsystem[] = "EAT";

EatManager* instance = nullptr;

/// A shape reaches widthFactor x size to either side and heightFactor x size up and down.
struct EatShape {
    double widthFactor;
    double heightFactor;
    bool isDisc;
};

// The order matches kShapeCount's list, and the first entry's factors of 1 make the size the
// disc's radius.
constexpr EatShape kEatShapes[] = {
    {1, 1, true},
    {1, 1, false},
    {2, 1, false},
    {1, 2, false},
};
static_assert(sizeof(kEatShapes) / sizeof(kEatShapes[0]) == EatManager::kShapeCount, "one entry a shape");

struct PixelSpan {
    int first = 0;
    int last = -1;
};

// The whole numbers from int(low) while at most high, cut to [0, side).
PixelSpan spanInPicture(double low, double high, int side) {
    const int first = std::max(DrawImageManager::truncateToPixel(low), 0);
    const int last = std::min(DrawImageManager::truncateToPixel(std::floor(high)), side - 1);
    return {first, last};
}

}  // namespace

EatManager* EatManager::getInstance() {
    if (instance == nullptr) instance = new EatManager();
    return instance;
}

// Deletes the picture reference along with the manager; the next getInstance starts with none, and
// pointers fetched earlier must not be used again.
void EatManager::reset() {
    delete instance;
    instance = nullptr;
}

void EatManager::addEatImage(engine::Sprite* sprite, const std::string& file) {
    engine::RefPtr<engine::Image> picture(engine::Image::createHeld());
    // The result is not checked here; onClick tests isValid() before it touches any pixel.
    picture->initWithImageFile(file);
    eatImage_ = picture;
    eatSprite_ = sprite;
}

void EatManager::onClick(const engine::Touch* touch, int size) {
    if (touch == nullptr) return;
    if (!eatImage_ || !eatImage_->isValid() || !eatSprite_) {
        engine::Log::warning(kSubsystem, "no picture to erase; addEatImage gives one with its sprite");
        return;
    }
    // The sprite's coordinates are used directly as pixel coordinates, so one sprite unit must
    // equal one image pixel.
    const engine::Vec2 centre = eatSprite_->convertToNodeSpace(touch->getLocation());
    const EatShape& shape = kEatShapes[engine::Random::getInstance().nextInt() % kShapeCount];
    const double cx = centre.x;
    const double cy = centre.y;
    const double a = size;
    const PixelSpan columns =
        spanInPicture(cx - shape.widthFactor * a, cx + shape.widthFactor * a, eatImage_->getWidth());
    const PixelSpan rows =
        spanInPicture(cy - shape.heightFactor * a, cy + shape.heightFactor * a, eatImage_->getHeight());
    for (int x = columns.first; x <= columns.last; ++x) {
        for (int y = rows.first; y <= rows.last; ++y) {
            // The rim is left out: with size 2 around (0, 0), pixel (2, 0) gives 4 >= 4 and stays,
            // while (1, 1) gives 2 and is erased.
            if (shape.isDisc && (x - cx) * (x - cx) + (y - cy) * (y - cy) >= a * a) continue;
            onChangeRGB(x, y);
        }
    }
    // If no texture can be made, the sprite keeps its old look, but the erased pixels remain in
    // the image and show with the next texture.
    if (engine::Texture* texture = engine::Texture::createWithImage(*eatImage_))
        eatSprite_->setTexture(texture);
}

void EatManager::onChangeRGB(int x, int y) {
    // onClick's spans are already cut to the picture; this check is for direct callers.
    if (!eatImage_ || !DrawImageManager::isInPicture(*eatImage_, x, y)) return;
    eatImage_->getData()[DrawImageManager::pixelOffset(*eatImage_, x, y) + 3] = 0;
}
