/*
 * Turns finger movement into paint on a cached picture and shows the result on a sprite. Each
 * onDrawImage step stores the brush settings, converts the last and current points into the
 * sprite's space, lists the areas to paint, runs the pass chosen by the draw type and adds the
 * written pixels to an unshown rectangle. The texture is refreshed only after enough steps, and
 * onDrawEnd shows what is left. A stroke therefore runs onDrawBegan, onDrawImage for each move,
 * then onDrawEnd.
 */
#include "game/framework/draw_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "engine/base/log.h"
#include "engine/scene/sprite.h"

namespace {

constexpr char kSubsystem[] = "DRAW";

DrawManager* instance = nullptr;

struct DrawPass {
    DRAWTYPE type;
    void (DrawManager::*run)();
};

// A draw type without an entry here paints nothing, because runDrawPass finds no match.
constexpr DrawPass kDrawPasses[] = {
    {DRAW_COPY, &DrawManager::drawCopyData},
    {DRAW_COVER, &DrawManager::drawCoverData},
    {DRAW_CLEAR, &DrawManager::drawClearData},
};

// Both ends inclusive; the default has last below first, so a loop over it does not run.
struct StepRange {
    std::int64_t first = 0;
    std::int64_t last = -1;
};

// The steps o in [0, count] whose band, centred on start + direction x o and reaching `reach` pixels
// either way, can touch the picture's [0, side); the others would paint nothing.
StepRange stepsNearPicture(double start, double direction, std::int64_t count, int reach, int side) {
    // The extra pixel allows for truncation toward zero: a band edge at -0.5 still lands on pixel
    // 0. Start -50, direction 1, reach 0 and side 100 give steps 49 to 150, if count allows.
    const double lowest = -static_cast<double>(reach) - 1;
    const double highest = static_cast<double>(side) + reach;
    const double from = direction > 0 ? lowest - start : start - highest;
    const double to = direction > 0 ? highest - start : start - lowest;
    const double limit = static_cast<double>(count);
    // The clamps let first pass last when the path misses the picture, which leaves an empty
    // range, and they keep both values within what the integer casts can hold.
    const double first = std::clamp(std::ceil(from), 0.0, limit + 1);
    const double last = std::clamp(std::floor(to), -1.0, limit);
    // NaN passes through clamp, and casting it to an integer would be undefined.
    if (std::isnan(first) || std::isnan(last)) return {};
    return {static_cast<std::int64_t>(first), static_cast<std::int64_t>(last)};
}

engine::Rect toRect(const engine::PixelRect& pixels) {
    return engine::Rect(static_cast<float>(pixels.x), static_cast<float>(pixels.y),
                        static_cast<float>(pixels.width), static_cast<float>(pixels.height));
}

}  // namespace

DrawManager* DrawManager::getInstance() {
    if (instance == nullptr) instance = new DrawManager();
    return instance;
}

// Pointers obtained from getInstance before this call dangle afterwards; the next getInstance
// builds a new manager.
void DrawManager::reset() {
    delete instance;
    instance = nullptr;
}

void DrawManager::onDrawBegan(const engine::Vec2& worldPoint) {
    // Kept in world coordinates; each step converts it with the sprite it paints on.
    lastPoint_ = worldPoint;
}

void DrawManager::onDrawImage(engine::Sprite* sprite, const engine::Vec2& worldPoint,
                              const std::string& initFile, const std::string& drawFile, DRAWTYPE drawType,
                              int radius, bool isAuto) {
    if (sprite == nullptr) return;
    setIsAuto(isAuto);
    setRadius(radius);
    setDrawType(drawType);
    // The pictures, radius and type must be set before the areas are decoded, because decoding
    // reads them.
    setInitImage(getInitImageIcon(initFile));
    setDrawImage(getDrawImageIcon(drawFile));
    warnOnUnequalPair(initFile, drawFile);

    drawRects_.clear();
    // Uses the previous point, so lastPoint_ may move on only after this call.
    onDecodeDrawImage(sprite->convertToNodeSpace(lastPoint_), sprite->convertToNodeSpace(worldPoint));
    lastPoint_ = worldPoint;
    runDrawPass();
    drawRects_.clear();
    collectUnshown();
    strokeSprite_ = sprite;

    // Were the limit 2, three steps would see 0, 1 and 2, and the third would refresh. If that
    // step wrote nothing, the count keeps growing and the next step that paints refreshes at once.
    const int stepsWithoutRefresh = getDrawLockNum();
    setDrawLockNum(stepsWithoutRefresh + 1);
    if (stepsWithoutRefresh >= kStepsBetweenRefreshes && getIsDrawChanged()) {
        setDrawLockNum(0);
        refreshTexture(sprite);
    }
}

void DrawManager::onDrawEnd() {
    // The last steps of a stroke may have fallen between refreshes; without this their pixels
    // would stay off the screen.
    if (strokeSprite_ && !unshownRect_.isEmpty()) refreshTexture(strokeSprite_.get());
    strokeSprite_.reset();
}

void DrawManager::onClearDrawImage(const std::string& file) {
    onDrawImageAll(file, file);
}

// Affects only a picture already cached under the first name. The sprite keeps its present texture
// until a later refresh, which builds a whole new one because the shown image was forgotten.
void DrawManager::onDrawImageAll(const std::string& file, const std::string& otherFile) {
    for (const engine::Image* image : reloadInitImages(file, otherFile)) forgetShownImage(image);
}

void DrawManager::onDecodeDrawImage(const engine::Vec2& from, const engine::Vec2& to) {
    decodePointVector(to);
    if (getIsAuto()) decodeLineVector(from, to);
}

// Point (10.7, 20.2) with radius 5 gives x 5 to 15, y 15 to 25 and centre (10, 20); the circle
// test then trims the corners.
void DrawManager::decodePointVector(const engine::Vec2& point) {
    const double r = getRadius();
    drawRects_.push_back(DrawRect{truncateToPixel(point.x - r), truncateToPixel(point.x + r),
                                  truncateToPixel(point.y - r), truncateToPixel(point.y + r),
                                  truncateToPixel(point.x), truncateToPixel(point.y), true});
}

void DrawManager::decodeLineVector(const engine::Vec2& from, const engine::Vec2& to) {
    const engine::Image* picture = getInitImage();
    const int width = picture != nullptr ? picture->getWidth() : 0;
    const int height = picture != nullptr ? picture->getHeight() : 0;
    const double r = getRadius();
    // Copying a pixel twice changes nothing, so copy bands may overlap. The other passes mix again
    // for each area on a pixel, so their bands are one pixel thick.
    const int e = getDrawType() == DRAW_COPY ? kCopyBandHalfThicknessPixels : 0;
    const double dx = static_cast<double>(to.x) - from.x;
    const double dy = static_cast<double>(to.y) - from.y;
    const std::int64_t ix = std::llabs(truncateToPixel(dx));
    const std::int64_t iy = std::llabs(truncateToPixel(dy));
    // May be infinite or NaN when dx is 0. The first branch needs ix above iy, so dx is not 0
    // there; the second divides by it only for o above 0, where dy is not 0, and an infinite slope
    // then leaves x unchanged.
    const double slope = dy / dx;
    if (ix > iy) {
        // Mostly across: one upright band per pixel column.
        const double direction = dx > 0 ? 1 : -1;
        // From (0, 0) to (4, 2) the slope is 0.5, so bands stand at x 0 to 4 with centre y 0, 0,
        // 1, 1, 2 after truncation.
        const StepRange steps = stepsNearPicture(from.x, direction, ix, e, width);
        for (std::int64_t o = steps.first; o <= steps.last; ++o) {
            const double along = direction * static_cast<double>(o);
            const double qx = from.x + along;
            const double qy = from.y + slope * along;
            drawRects_.push_back(DrawRect{truncateToPixel(qx - e), truncateToPixel(qx + e),
                                          truncateToPixel(qy - r), truncateToPixel(qy + r),
                                          truncateToPixel(qx), truncateToPixel(qy), false});
        }
        return;
    }
    // Mostly up or down, or not moved: one lying band per pixel row.
    const double direction = dy > 0 ? 1 : -1;
    // From (10, 10) to (8, 6) the slope is 2: step 1 lies at y 9 with x 9.5 cut to 9, and step 4
    // at (8, 6). Without movement only step 0 remains.
    const StepRange steps = stepsNearPicture(from.y, direction, iy, e, height);
    for (std::int64_t o = steps.first; o <= steps.last; ++o) {
        const double along = direction * static_cast<double>(o);
        const double qx = from.x + (o == 0 ? 0.0 : along / slope);
        const double qy = from.y + along;
        drawRects_.push_back(DrawRect{truncateToPixel(qx - r), truncateToPixel(qx + r),
                                      truncateToPixel(qy - e), truncateToPixel(qy + e), truncateToPixel(qx),
                                      truncateToPixel(qy), false});
    }
}

void DrawManager::runDrawPass() {
    for (const DrawPass& pass : kDrawPasses) {
        if (pass.type == getDrawType()) (this->*pass.run)();
    }
}

void DrawManager::collectUnshown() {
    const engine::Image* painted = getInitImage();
    // Another picture's rectangle says nothing about this one, so it is dropped together with the
    // texture, and the next refresh uploads the whole picture.
    if (painted != shownImage_) {
        shownImage_ = painted;
        shownTexture_.reset();
        unshownRect_ = {};
    }
    unshownRect_ = unshownRect_.unionWith(takeChangedRect());
}

void DrawManager::refreshTexture(engine::Sprite* sprite) {
    engine::Image* painted = getInitImage();
    if (painted == nullptr || !painted->isValid()) return;
    // A partial update works only if the sprite still shows the texture made from this picture;
    // otherwise a full texture is created.
    if (shownTexture_ && sprite->getTexture() == shownTexture_.get() && shownImage_ == painted) {
        shownTexture_->updateWithImage(*painted, toRect(unshownRect_));
    } else {
        engine::Texture* texture = engine::Texture::createWithImage(*painted);
        // The unshown rectangle is kept on failure, so a later refresh can try again.
        if (texture == nullptr) return;
        sprite->setTexture(texture);
        shownImage_ = painted;
        shownTexture_ = texture;
    }
    unshownRect_ = {};
}

void DrawManager::forgetShownImage(const engine::Image* image) {
    // A reload of some other cached picture must not disturb the stroke being shown.
    if (image != shownImage_) return;
    shownImage_ = nullptr;
    shownTexture_.reset();
    unshownRect_ = {};
    // Leaves onDrawEnd nothing to refresh for the forgotten picture.
    strokeSprite_.reset();
}

// Logs an unequal pair once, not at every step. Only the latest refused pair is remembered, so two
// bad pairs used in turn are logged at each change.
void DrawManager::warnOnUnequalPair(const std::string& initFile, const std::string& drawFile) {
    const engine::Image* init = getInitImage();
    const engine::Image* draw = getDrawImage();
    const bool unequal =
        init->isValid() && (draw->getWidth() != init->getWidth() || draw->getHeight() != init->getHeight());
    // Compared without joining the names: a step must not allocate.
    const bool refused = refusedInit_ == initFile && refusedDraw_ == drawFile;
    if (!unequal) {
        if (refused) {
            // The pair fits now, so a later mismatch of the same names is logged again.
            refusedInit_.clear();
            refusedDraw_.clear();
        }
        return;
    }
    if (refused) return;
    refusedInit_ = initFile;
    refusedDraw_ = drawFile;
    const std::string pair = initFile + " + " + drawFile;
    engine::Log::warning(std::string(kSubsystem) + " [" + pair + "]",
                         "the colour picture is " + std::to_string(draw->getWidth()) + " x " +
                             std::to_string(draw->getHeight()) + ", the painted picture " +
                             std::to_string(init->getWidth()) + " x " + std::to_string(init->getHeight()) +
                             "; nothing is painted");
}
