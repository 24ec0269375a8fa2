#pragma once

#include <memory>
#include <string>

#include "engine/base/ref_ptr.h"

namespace engine {

class Image;

/// How lines sit across a label's text box.
enum class TextHAlignment { Left, Center, Right };

/// One TrueType font opened at one size. A face outlives the backend that opened it.
class FontFace {
public:
    virtual ~FontFace() = default;

    /// The text in white on transparent pixels, lines broken at `wrapWidth` pixels (0: only at line breaks)
    /// and aligned across the widest line; null with `error` set when nothing could be rendered.
    virtual RefPtr<Image> renderWhiteText(const std::string& text, float wrapWidth, TextHAlignment alignment,
                                          std::string& error) = 0;
};

/// The narrow seam between text labels and whatever rasterises TrueType fonts. Paths are already resolved.
class FontBackend {
public:
    virtual ~FontBackend() = default;

    /// Opens the font file at a size in pixels; null with `error` set when it is not a usable font.
    virtual std::unique_ptr<FontFace> openFont(const std::string& path, int pixelSize,
                                               std::string& error) = 0;
};

}  // namespace engine
