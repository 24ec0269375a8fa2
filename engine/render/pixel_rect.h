#pragma once

namespace engine {

/// A rectangle of whole pixels in a picture's own space: origin top-left, y down.
struct PixelRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    bool isEmpty() const { return width <= 0 || height <= 0; }
    bool operator==(const PixelRect& o) const {
        return x == o.x && y == o.y && width == o.width && height == o.height;
    }
    /// The smallest rectangle holding both; an empty one adds nothing.
    PixelRect unionWith(const PixelRect& other) const;
};

/// What of a rectangle of a picture shows when drawn.
struct PixelCoverage {
    PixelRect visible;    ///< the smallest rectangle holding every pixel whose alpha is not zero
    bool opaque = false;  ///< whether every pixel of the rectangle has full alpha
};

/// The coverage of `within` in an RGBA picture (rows from the top, `width` pixels a row); `within` must lie
/// inside the picture. An empty rectangle shows nothing and is not opaque.
PixelCoverage findCoverage(const unsigned char* rgba, int width, const PixelRect& within);

}  // namespace engine
