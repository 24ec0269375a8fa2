#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/bitmap_font.h"
#include "engine/scene/font_backend.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

/// A node showing text, one pixel a unit, anchored at its centre: TrueType text rendered by the font
/// library's backend into a texture (again only when the text or the box changes), or text laid out from
/// a bitmap font's glyphs.
///
/// A TrueType label may have a text box: a width wraps the lines at that width and a height of 0 lets the
/// box grow to fit the text; lines are aligned across the box and start at its top. A bitmap-font label
/// is left-aligned with no width limit. A font that cannot be loaded leaves an empty label of size 0.
class Label final : public Node {
public:
    /// A label of TrueType text with a font file found through the search paths, at `fontSize` points
    /// (pixels), in a text box of `dimensions` (0 width: no wrapping).
    static Label* createWithTTF(const std::string& text, const std::string& fontFile, float fontSize,
                                const Size& dimensions = Size(),
                                TextHAlignment alignment = TextHAlignment::Left);
    /// A label of a BMFont text description (".fnt") found through the search paths; its page pictures are
    /// looked for beside it first.
    static Label* createWithBMFont(const std::string& text, const std::string& fntFile);
    bool init() override;

    /// Shows other text; the same text changes nothing.
    void setString(const std::string& text);
    const std::string& getString() const { return text_; }
    /// Tint of the text, multiplied with the node's colour and opacity.
    void setTextColor(const Color4B& color) { textColor_ = color; }
    const Color4B& getTextColor() const { return textColor_; }
    /// The TrueType text box in node units: width 0 for no wrapping, height 0 to fit the text.
    void setDimensions(float width, float height);
    const Size& getDimensions() const { return dimensions_; }
    /// Alignment of TrueType lines across the box.
    void setAlignment(TextHAlignment alignment);
    TextHAlignment getAlignment() const { return alignment_; }
    /// The font file as given, and the TrueType size in points (0 for a bitmap font).
    const std::string& getFontFile() const { return fontFile_; }
    float getFontSize() const { return fontSize_; }
    /// Whether the font was loaded.
    bool isValid() const { return kind_ != Kind::None; }
    /// The texture holding the rendered TrueType text; null for empty text and bitmap fonts.
    Texture* getTexture() const { return texture_.get(); }

    void draw(Renderer& renderer, const DrawState& state) override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    Label() = default;
    ~Label() override;

    enum class Kind { None, TrueType, Bitmap };
    struct PlacedGlyph {
        std::size_t page = 0;
        Rect pictureRect;  ///< on the page picture, pixels, origin top-left
        Vec2 origin;       ///< bottom-left corner in node units
        Size size;
    };

    bool openTrueType(const std::string& fontFile, float fontSize);
    bool openBitmap(const std::string& fntFile);
    void layOut();
    void layOutTrueType();
    /// The text rendered white, as a texture; null when the face renders nothing.
    RefPtr<Texture> renderText() const;
    void layOutBitmap();
    void drawTrueType(Renderer& renderer, const DrawState& state, Color4B color);
    void drawBitmap(Renderer& renderer, const DrawState& state, Color4B color);

    Kind kind_ = Kind::None;
    std::string text_;
    std::string fontFile_;
    float fontSize_ = 0;
    Color4B textColor_;
    Size dimensions_;
    TextHAlignment alignment_ = TextHAlignment::Left;

    std::unique_ptr<FontFace> face_;
    RefPtr<Texture> texture_;
    Vec2 textOrigin_;  ///< bottom-left corner of the rendered text in node units

    BitmapFont bitmapFont_;
    std::vector<RefPtr<Texture>> pages_;
    std::vector<PlacedGlyph> glyphs_;
};

}  // namespace engine
