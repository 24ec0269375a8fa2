#pragma once

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

/// Where one character sits on a bitmap font's page pictures and how it is placed on a line.
struct BitmapGlyph {
    Rect rect;           ///< on the page picture, pixels, origin top-left
    float xOffset = 0;   ///< from the pen to the glyph's left edge, pixels
    float yOffset = 0;   ///< from the line's top down to the glyph's top edge, pixels
    float xAdvance = 0;  ///< pen move after the glyph, pixels
    int page = 0;
};

/// A bitmap font read from a BMFont text description (".fnt": info, common, page, chars, char and kerning
/// lines of key=value pairs). The page pictures are only named; whoever draws the text loads them.
class BitmapFont final {
public:
    /// The font described by the text; an invalid font, with a log line naming `nameForLog`, when the
    /// description lacks a line height, a page or a character, or holds a value that is not a number.
    static BitmapFont parse(const std::string& text, const std::string& nameForLog);

    /// Whether the description was usable.
    bool isValid() const { return valid_; }
    /// Distance between two lines' tops, pixels.
    float getLineHeight() const { return lineHeight_; }
    /// Distance from a line's top to its baseline, pixels.
    float getBase() const { return base_; }
    /// The page picture files in page order, as the description names them.
    const std::vector<std::string>& getPageFiles() const { return pageFiles_; }
    /// The glyph of a Unicode code point, or null when the font lacks it.
    const BitmapGlyph* findGlyph(int codePoint) const;
    /// Extra pen move between two code points, pixels (0 for most pairs).
    float getKerning(int first, int second) const;
    std::size_t getGlyphCount() const { return glyphs_.size(); }

private:
    bool readLine(const std::string& line, int lineNumber, const std::string& nameForLog);

    bool valid_ = false;
    float lineHeight_ = 0;
    float base_ = 0;
    std::vector<std::string> pageFiles_;
    std::map<int, BitmapGlyph> glyphs_;
    std::map<std::pair<int, int>, float> kernings_;
};

}  // namespace engine
