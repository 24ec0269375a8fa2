/*
 * Keeps loaded pictures by file name and does the geometry and bookkeeping behind the brush
 * passes. The walk over the areas starts with canPaint, asks circleHalfSpan how wide a circle is
 * on each row, and reports what it wrote to markChanged. Those bounds grow until takeChangedRect
 * hands them over and empties them.
 */
#include "game/framework/draw_image_manager.h"

#include <cmath>

namespace {

// Largest radius taken, in pixels: no picture is wider, and squares stay far from overflow.
constexpr std::int64_t kLargestRadiusPixels = engine::Image::kMaxSidePixels;

}  // namespace

engine::Image* DrawImageManager::getInitImageIcon(const std::string& file) {
    return findOrLoad(initImages_, file);
}

engine::Image* DrawImageManager::getDrawImageIcon(const std::string& file) {
    return findOrLoad(drawImages_, file);
}

engine::Image* DrawImageManager::findOrLoad(std::vector<DrawImageIcon>& cache, const std::string& file) {
    for (const DrawImageIcon& icon : cache) {
        if (icon.fileName == file) return icon.image.get();
    }
    engine::RefPtr<engine::Image> image(engine::Image::createHeld());
    // The result is not checked: an image that fails to load is cached too, so later calls return
    // the same image without another try.
    image->initWithImageFile(file);
    cache.push_back(DrawImageIcon{file, image});
    return image.get();
}

std::vector<engine::Image*> DrawImageManager::reloadInitImages(const std::string& file,
                                                               const std::string& source) {
    std::vector<engine::Image*> reloaded;
    for (const DrawImageIcon& icon : initImages_) {
        if (icon.fileName != file) continue;
        // Reloads in place, so pointers handed out earlier see the new pixels; the entry keeps its
        // name even when the source differs.
        icon.image->initWithImageFile(source);
        reloaded.push_back(icon.image.get());
    }
    return reloaded;
}

bool DrawImageManager::canPaint() const {
    const engine::Image* init = getInitImage();
    const engine::Image* draw = getDrawImage();
    return init != nullptr && draw != nullptr && init->isValid() && draw->isValid() &&
           init->getWidth() == draw->getWidth() && init->getHeight() == draw->getHeight();
}

// Flips y into rows from the top: with height 100, y from 10 to 20 becomes rows 79 to 89. Needs a
// painted picture, which the callers check through canPaint.
void DrawImageManager::markChanged(int minX, int maxX, int minY, int maxY) {
    const int height = getInitImage()->getHeight();
    const int topRow = height - 1 - maxY;
    const int bottomRow = height - 1 - minY;
    if (changedMaxX_ < changedMinX_) {
        changedMinX_ = minX;
        changedMaxX_ = maxX;
        changedMinRow_ = topRow;
        changedMaxRow_ = bottomRow;
    } else {
        changedMinX_ = std::min(changedMinX_, minX);
        changedMaxX_ = std::max(changedMaxX_, maxX);
        changedMinRow_ = std::min(changedMinRow_, topRow);
        changedMaxRow_ = std::max(changedMaxRow_, bottomRow);
    }
    isDrawChanged_ = true;
}

engine::PixelRect DrawImageManager::takeChangedRect() {
    if (changedMaxX_ < changedMinX_) return {};
    const engine::PixelRect changed{changedMinX_, changedMinRow_, changedMaxX_ - changedMinX_ + 1,
                                    changedMaxRow_ - changedMinRow_ + 1};
    // Emptying the x bounds is enough: emptiness is tested on x alone, and the next markChanged
    // then overwrites all four bounds.
    changedMinX_ = 0;
    changedMaxX_ = -1;
    return changed;
}

// Strictly inside the circle: radius 5 at dy 3 leaves room 16, so the result is 3, because 4 x 4
// is not below 16. At dy 5 the room is 0 and the row has no pixel.
std::int64_t DrawImageManager::circleHalfSpan(std::int64_t radius, std::int64_t dy, std::int64_t guess) {
    const std::int64_t r = std::min(std::abs(radius), kLargestRadiusPixels);
    const std::int64_t room = r * r - dy * dy;
    if (room <= 0) return -1;
    // The largest h with h^2 < room, i.e. h^2 <= room - 1, walked to from the guess (a neighbouring row's
    // span, a few steps away) or from the square root.
    std::int64_t half =
        guess >= 0 ? guess : static_cast<std::int64_t>(std::sqrt(static_cast<double>(room - 1)));
    while (half * half > room - 1) --half;
    while ((half + 1) * (half + 1) <= room - 1) ++half;
    return half;
}
