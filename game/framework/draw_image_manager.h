#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "game/framework/draw_band_groups.h"

/// The brush pass: how the colour picture's pixels go into the painted picture.
enum DRAWTYPE {
    DRAW_COPY = 0,
    DRAW_COVER = 1,
    DRAW_CLEAR = 2,
};

/// One brush area of a step, in image pixels (x to the right, y up from the bottom edge), bounds inclusive.
struct DrawRect {
    int minX = 0;
    int maxX = 0;
    int minY = 0;
    int maxY = 0;
    /// The point the area was built around.
    int centerX = 0;
    int centerY = 0;
    /// Only pixels strictly inside the brush circle around the centre; otherwise the whole rectangle.
    bool isCircle = false;
};

/// One cached picture and the file it came from.
struct DrawImageIcon {
    std::string fileName;
    engine::RefPtr<engine::Image> image;
};

/// Root of the brush engine: the two image caches, the brush settings and the walk over a step's areas.
/// Pixel (x, y) is the image row height - 1 - y (rows are stored from the top), with 0 <= x < width and
/// 0 <= y < height; the colour picture must have the painted picture's size or nothing is painted.
class DrawImageManager {
public:
    DrawImageManager(const DrawImageManager&) = delete;
    DrawImageManager& operator=(const DrawImageManager&) = delete;
    virtual ~DrawImageManager() = default;

    /// The cached painted picture of the file, loaded and cached on first use (empty when it cannot load).
    engine::Image* getInitImageIcon(const std::string& file);
    /// The cached colour picture of the file, loaded and cached on first use (empty when it cannot load).
    engine::Image* getDrawImageIcon(const std::string& file);

    /// The picture being painted.
    virtual engine::Image* getInitImage() const { return initImage_; }
    virtual void setInitImage(engine::Image* image) { initImage_ = image; }
    /// The picture the colour is taken from.
    virtual engine::Image* getDrawImage() const { return drawImage_; }
    virtual void setDrawImage(engine::Image* image) { drawImage_ = image; }
    /// Whether a step also fills the path from the previous finger position.
    virtual bool getIsAuto() const { return isAuto_; }
    virtual void setIsAuto(bool isAuto) { isAuto_ = isAuto; }
    /// Brush radius in image pixels.
    virtual int getRadius() const { return radius_; }
    virtual void setRadius(int radius) { radius_ = radius; }
    /// The pass the next steps run.
    virtual DRAWTYPE getDrawType() const { return drawType_; }
    virtual void setDrawType(DRAWTYPE drawType) { drawType_ = drawType; }
    /// Steps since the texture was last rebuilt.
    virtual int getDrawLockNum() const { return drawLockNum_; }
    virtual void setDrawLockNum(int count) { drawLockNum_ = count; }

    /// Whether the last pass wrote at least one pixel.
    bool getIsDrawChanged() const { return isDrawChanged_; }

    /// An image coordinate truncated toward zero, far values cut to a billion pixels, NaN taken as 0.
    static int truncateToPixel(double value) {
        if (std::isnan(value)) return 0;
        return static_cast<int>(std::clamp(value, -kFarPixels, kFarPixels));
    }
    /// Image coordinates are cut to this many pixels either way before they become ints.
    static constexpr double kFarPixels = 1e9;
    /// Whether pixel (x, y), y up from the bottom edge, lies in the picture.
    static bool isInPicture(const engine::Image& image, int x, int y) {
        return x >= 0 && y >= 0 && x < image.getWidth() && y < image.getHeight();
    }
    /// Byte offset of pixel (x, y) of the picture, y up from the bottom edge, which must lie in the picture.
    static std::size_t pixelOffset(const engine::Image& image, int x, int y) {
        const auto row = static_cast<std::size_t>(image.getHeight() - 1 - y);
        return (row * static_cast<std::size_t>(image.getWidth()) + static_cast<std::size_t>(x)) *
               engine::Image::kBytesPerPixel;
    }

protected:
    DrawImageManager() = default;

    /// Whether both pictures hold pixels of the same size.
    bool canPaint() const;
    /// Reloads every cached painted picture named `file` from `source`; the pictures that were reloaded.
    std::vector<engine::Image*> reloadInitImages(const std::string& file, const std::string& source);
    /// The rectangle of the painted picture (image pixels, origin top-left) written since the last call.
    engine::PixelRect takeChangedRect();

    /// Calls visit(area, x, y, count, initBytes, drawBytes) for every run of pixels of one row that an area
    /// of drawRects_ takes, area by area in order; a pixel under several areas is visited once per area.
    template <class Visit>
    void forEachAreaRun(Visit visit);
    /// Calls visit(x, y, count, initBytes, drawBytes) for runs of one row that together take every pixel
    /// forEachAreaRun would, as often and, pixel by pixel, in the same area order; neighbouring one-pixel
    /// bands come joined into row runs. For passes whose pixel work does not depend on the area.
    template <class Visit>
    void forEachRowRun(Visit visit);
    /// Calls visit(x, y, initBytes, drawBytes) when pixel (x, y) lies in the picture; whether it did.
    template <class Visit>
    bool forPixel(int x, int y, Visit visit);

    std::vector<DrawRect> drawRects_;

private:
    // Visits the rows of one area and adds what it takes to the changed rectangle.
    template <class Visit>
    void visitArea(const DrawRect& area, Visit visit);
    static engine::Image* findOrLoad(std::vector<DrawImageIcon>& cache, const std::string& file);
    // Adds the pixels from (minX, minY) to (maxX, maxY) to the changed rectangle.
    void markChanged(int minX, int maxX, int minY, int maxY);
    // Whole pixels from x = xCenter - h to xCenter + h with (x - xCenter)^2 + dy^2 < r^2; h < 0 when none.
    // A guess of 0 or more (the span of a neighbouring row) saves the square root.
    static std::int64_t circleHalfSpan(std::int64_t radius, std::int64_t dy, std::int64_t guess);

    std::vector<DrawImageIcon> initImages_;
    std::vector<DrawImageIcon> drawImages_;
    bool isDrawChanged_ = false;
    engine::Image* initImage_ = nullptr;
    engine::Image* drawImage_ = nullptr;
    bool isAuto_ = false;
    int radius_ = 0;
    DRAWTYPE drawType_ = DRAW_COPY;
    int drawLockNum_ = 0;
    // Bounds of the pixels written since takeChangedRect, in image rows from the top; empty when max < min.
    int changedMinX_ = 0;
    int changedMaxX_ = -1;
    int changedMinRow_ = 0;
    int changedMaxRow_ = -1;
    DrawBandGroups bandGroups_;
};

template <class Visit>
void DrawImageManager::forEachAreaRun(Visit visit) {
    isDrawChanged_ = false;
    if (!canPaint()) return;
    for (const DrawRect& area : drawRects_) visitArea(area, visit);
}

template <class Visit>
void DrawImageManager::forEachRowRun(Visit visit) {
    isDrawChanged_ = false;
    if (!canPaint()) return;
    const auto runOfArea = [&visit](const DrawRect&, int x, int y, int count, unsigned char* init,
                                    const unsigned char* draw) { visit(x, y, count, init, draw); };
    engine::Image* init = getInitImage();
    const int height = init->getHeight();
    const std::size_t rowBytes = static_cast<std::size_t>(init->getWidth()) * engine::Image::kBytesPerPixel;
    unsigned char* initBytes = init->getData();
    const unsigned char* drawBytes = getDrawImage()->getData();
    bandGroups_.build(drawRects_, init->getWidth(), height);
    for (const DrawBandGroups::Piece& piece : bandGroups_.pieces()) {
        if (!piece.isGroup()) {
            visitArea(drawRects_[piece.area], runOfArea);
            continue;
        }
        bandGroups_.forEachRow(piece, [&](int y, int from, int to) {
            const std::size_t offset = static_cast<std::size_t>(height - 1 - y) * rowBytes +
                                       static_cast<std::size_t>(from) * engine::Image::kBytesPerPixel;
            visit(from, y, to - from + 1, initBytes + offset, drawBytes + offset);
        });
        const DrawBandGroups::Column* columns = bandGroups_.columns(piece);
        const DrawBandGroups::Column& first = columns[0];
        const DrawBandGroups::Column& last = columns[piece.columnCount - 1];
        markChanged(std::min(first.x, last.x), std::max(first.x, last.x), first.minY, last.maxY);
    }
}

template <class Visit>
void DrawImageManager::visitArea(const DrawRect& area, Visit visit) {
    engine::Image* init = getInitImage();
    const int width = init->getWidth();
    const int height = init->getHeight();
    const std::size_t rowBytes = static_cast<std::size_t>(width) * engine::Image::kBytesPerPixel;
    unsigned char* initBytes = init->getData();
    const unsigned char* drawBytes = getDrawImage()->getData();
    const std::int64_t radius = getRadius();
    const int minX = std::max(area.minX, 0);
    const int maxX = std::min(area.maxX, width - 1);
    const int minY = std::max(area.minY, 0);
    const int maxY = std::min(area.maxY, height - 1);
    if (minX > maxX || minY > maxY) return;
    // Bounds of what this area takes, known at once for a rectangle, gathered row by row for a circle.
    int takenMinX = area.isCircle ? maxX + 1 : minX;
    int takenMaxX = area.isCircle ? minX - 1 : maxX;
    int takenMinY = area.isCircle ? maxY + 1 : minY;
    int takenMaxY = area.isCircle ? minY - 1 : maxY;
    std::int64_t half = -1;
    for (int y = minY; y <= maxY; ++y) {
        int from = minX;
        int to = maxX;
        if (area.isCircle) {
            half = circleHalfSpan(radius, std::int64_t{y} - area.centerY, half);
            if (half < 0) continue;
            from = static_cast<int>(std::max<std::int64_t>(from, area.centerX - half));
            to = static_cast<int>(std::min<std::int64_t>(to, area.centerX + half));
            if (from > to) continue;
            takenMinX = std::min(takenMinX, from);
            takenMaxX = std::max(takenMaxX, to);
            takenMinY = std::min(takenMinY, y);
            takenMaxY = std::max(takenMaxY, y);
        }
        const std::size_t offset = static_cast<std::size_t>(height - 1 - y) * rowBytes +
                                   static_cast<std::size_t>(from) * engine::Image::kBytesPerPixel;
        visit(area, from, y, to - from + 1, initBytes + offset, drawBytes + offset);
    }
    if (takenMinX <= takenMaxX) markChanged(takenMinX, takenMaxX, takenMinY, takenMaxY);
}

template <class Visit>
bool DrawImageManager::forPixel(int x, int y, Visit visit) {
    if (!canPaint()) return false;
    engine::Image* init = getInitImage();
    if (!isInPicture(*init, x, y)) return false;
    const std::size_t offset = pixelOffset(*init, x, y);
    visit(x, y, init->getData() + offset, getDrawImage()->getData() + offset);
    markChanged(x, x, y, y);
    return true;
}
