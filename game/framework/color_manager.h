#pragma once

#include <cstddef>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "game/base/singleton.h"

/// One pixel of the flood fill's work lists: its column and row (image pixels, y up from the bottom edge).
struct DRAWCOLOR {
    int x = 0;
    int y = 0;
};

/// Colouring by flood fill: a tap fills the 4-connected area of one colour around it, up to its outlines.
/// Pixel addressing is the brush's: row height - 1 - y of the picture, 0 <= x < width, 0 <= y < height.
class ColorManager final : public Singleton<ColorManager> {
public:
    ColorManager(const ColorManager&) = delete;
    ColorManager& operator=(const ColorManager&) = delete;

    /// Replaces the picture with a new one loaded from the file and remembers the sprite that shows it.
    void addColorImage(engine::Sprite* sprite, const std::string& file);
    /// Whether pixel (x, y) can start a fill (in the picture and not black); if so it becomes the fill
    /// colour.
    bool onClickColor(int x, int y);
    /// Fills the area under a world point (window pixels) with the colour and shows the picture.
    void drawColor(const engine::Vec2& worldPoint, const engine::Color3B& color);
    /// Fills from the point and from four points 10 pixels around it, each with its own area colour.
    void drawCircleColor(const engine::Vec2& worldPoint, const engine::Color3B& color);
    /// The flood fill from a picture point (image pixels): matching pixels get the colour and the fill mark.
    void decodeDrawImage(const engine::Vec2& point, const engine::Color3B& color);
    /// Fills pixel (x, y) when it has the fill colour and is opaque: it takes the colour and the fill mark.
    bool drawImage(int x, int y, const engine::Color3B& color);
    /// Makes the pixels marked by the fills opaque again.
    void drawImageEnd();

    /// The picture being coloured, or null.
    engine::Image* getColorImage() const { return colorImage_.get(); }
    /// The colour of the area being filled.
    const engine::Color3B& getFillColor() const { return fillColor_; }

    /// Distance of the four extra fill points of drawCircleColor, in image pixels.
    static constexpr int kCircleReachPixels = 10;
    /// Only opaque pixels are filled; a filled pixel carries the mark until drawImageEnd.
    static constexpr unsigned char kOpaqueAlpha = 255;
    static constexpr unsigned char kFilledAlpha = 254;

private:
    friend class Singleton<ColorManager>;
    ColorManager() = default;

    bool hasPicture() const;
    // The four bytes of pixel (x, y), or null outside the picture.
    unsigned char* pixelAt(int x, int y) const;
    DRAWCOLOR toPicturePoint(const engine::Vec2& worldPoint) const;
    void showPicture();

    engine::RefPtr<engine::Image> colorImage_;
    engine::RefPtr<engine::Sprite> colorSprite_;
    engine::Color3B fillColor_{0, 0, 0};
    // Byte offsets of the pixels marked since the last drawImageEnd.
    std::vector<std::size_t> filledOffsets_;
};
