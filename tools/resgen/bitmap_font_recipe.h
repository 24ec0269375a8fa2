#pragma once

#include <string>
#include <vector>

#include "tools/resgen/output_file.h"

namespace resgen {

class ColorPalette;
class FontLibrary;

/// A bitmap font recipe ("*.font.json"): glyphs of a TrueType font drawn with cairo into one page picture,
/// described by a BMFont text file ("shu.fnt" with its page "shu.png").
class BitmapFontRecipe final {
public:
    /// The .fnt file and its page picture, relative to the recipe's folder; colours may name the shared
    /// palette. Throws BuildError.
    static std::vector<OutputFile> build(const std::string& text, const ColorPalette& palette,
                                         FontLibrary& fonts);

    static constexpr int kMaxPageSide = 4096;
};

}  // namespace resgen
