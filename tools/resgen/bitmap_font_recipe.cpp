/*
 * Turns a JSON font recipe into a BMFont text description and the PNG page it refers to. The work
 * goes in two passes over one list of glyphs: the first measures each character and gives it a
 * cell in rows from left to right, the second draws it at the recorded place. Both passes set the
 * font through setFont, because a glyph drawn with other options could miss the cell measured for
 * it. Faults are raised on the JSON value that caused them.
 */
#include "tools/resgen/bitmap_font_recipe.h"

#include <cairo.h>

#include <cmath>
#include <cstdint>
#include <sstream>

#include "tools/resgen/build_error.h"
#include "tools/resgen/cairo_handles.h"
#include "tools/resgen/color_palette.h"
#include "tools/resgen/font_library.h"
#include "tools/resgen/json_document.h"
#include "tools/resgen/json_view.h"
#include "tools/resgen/png_codec.h"

namespace resgen {
namespace {

/// One glyph's place in the page and its metrics, in whole pixels as BMFont has them.
struct Glyph {
    // The cell includes the padding around the ink. The offsets run from the pen and the top of
    // the line to the cell's top left corner, and a glyph without ink keeps a cell of zero size.
    std::uint32_t id = 0;
    std::string utf8;
    int x = 0, y = 0, width = 0, height = 0;
    int xoffset = 0, yoffset = 0, xadvance = 0;
    double originX = 0, originY = 0;  // pen position in the cell
};

/// Splits UTF-8 text into its characters and their code points.
std::vector<std::pair<std::uint32_t, std::string>> characters(const JsonView& value) {
    const std::string text = value.asString();
    std::vector<std::pair<std::uint32_t, std::string>> out;
    for (std::size_t i = 0; i < text.size();) {
        const auto lead = static_cast<unsigned char>(text[i]);
        // The lead byte tells how many bytes the character has; the check that follows keeps the
        // loop over the remaining bytes inside the text.
        const std::size_t length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
        if (i + length > text.size()) value.fail("broken UTF-8");
        // Drops the length bits of the lead byte, then each further byte adds six bits. For C3 A9
        // the mask is 0xFF >> 3 = 0x1F, which leaves 3, and (3 << 6) | 0x29 gives 0xE9.
        std::uint32_t code = length == 1 ? lead : lead & (0xFF >> (length + 1));
        for (std::size_t k = 1; k < length; ++k)
            code = (code << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3F);
        // The code point becomes the char id in the description, so a repeat would give two
        // entries with the same id.
        for (const auto& seen : out) {
            if (seen.first == code) value.fail("\"" + text.substr(i, length) + "\" is listed twice");
        }
        out.emplace_back(code, text.substr(i, length));
        i += length;
    }
    if (out.empty()) value.fail("no characters");
    return out;
}

// Gives the smallest power of two not below the value: 300 becomes 512, 512 stays, and anything up
// to 1 becomes 1.
int nextPowerOfTwo(int value) {
    int result = 1;
    while (result < value) result *= 2;
    return result;
}

void setFont(cairo_t* cr, cairo_font_face_t* face, double size) {
    cairo_set_font_face(cr, face);
    cairo_font_options_t* options = FontLibrary::createFixedOptions();
    cairo_set_font_options(cr, options);
    // Cairo copies the options into the context, so this object can be released at once.
    cairo_font_options_destroy(options);
    cairo_set_font_size(cr, size);
}

std::string describe(const std::string& face, double size, int spacing, int lineHeight, int base, int width,
                     int height, const std::string& page, const std::vector<Glyph>& glyphs) {
    std::ostringstream out;
    out << "info face=\"" << face << "\" size=" << std::lround(size)
        << " bold=0 italic=0 charset=\"\" unicode=1 stretchH=100 smooth=1 aa=1 padding=0,0,0,0 spacing="
        << spacing << "," << spacing << " outline=0\n";
    out << "common lineHeight=" << lineHeight << " base=" << base << " scaleW=" << width
        << " scaleH=" << height << " pages=1 packed=0 alphaChnl=0 redChnl=0 greenChnl=0 blueChnl=0\n";
    out << "page id=0 file=\"" << page << "\"\n";
    // The count and the char lines come from the same list, blank glyphs included, so they agree.
    out << "chars count=" << glyphs.size() << "\n";
    for (const Glyph& g : glyphs) {
        out << "char id=" << g.id << " x=" << g.x << " y=" << g.y << " width=" << g.width
            << " height=" << g.height << " xoffset=" << g.xoffset << " yoffset=" << g.yoffset
            << " xadvance=" << g.xadvance << " page=0 chnl=15\n";
    }
    out << "kernings count=0\n";
    return out.str();
}

}  // namespace

std::vector<OutputFile> BitmapFontRecipe::build(const std::string& text, const ColorPalette& palette,
                                                FontLibrary& fonts) {
    const rapidjson::Document document = JsonDocument::parse(text);
    const JsonView root(document, "");
    root.requireKeys(
        {"font", "size", "characters", "fill", "outline", "output", "pageWidth", "spacing", "note"});
    const std::string output = root.string("output");
    // Asks for at least one character before ".fnt". The length is tested first, as the
    // subtraction would wrap round on a shorter name.
    if (output.size() < 5 || output.compare(output.size() - 4, 4, ".fnt") != 0) {
        root.at("output").fail("a bitmap font's name ends in \".fnt\"");
    }
    const std::string page = output.substr(0, output.size() - 4) + ".png";
    const std::string fontName = root.string("font", FontLibrary::kDefaultFont);
    const double size = root.number("size");
    if (size < 4 || size > 256) root.at("size").fail("the size is 4 to 256 pixels");
    const int pageWidth = root.integer("pageWidth", 512);
    if (pageWidth < 16 || pageWidth > kMaxPageSide) root.at("pageWidth").fail("the page width is 16 to 4096");
    const int spacing = root.integer("spacing", 2);
    const Rgba fill = palette.resolve(root.at("fill"));
    double outlineWidth = 0;
    Rgba outlineColor;
    if (auto outline = root.find("outline")) {
        outline->requireKeys({"color", "width"});
        outlineColor = palette.resolve(outline->at("color"));
        outlineWidth = outline->number("width");
    }
    // A stroke runs along the middle of the glyph's edge, so half its width lies outside; one more
    // pixel leaves room for smoothing. A width of 3 gives 2 + 1 = 3, no outline gives 1.
    const int pad = static_cast<int>(std::ceil(outlineWidth / 2)) + 1;

    cairo_font_face_t* face = fonts.face(fontName);

    // Measure on a scratch surface, place the glyphs in rows, then draw them on the page.
    const SurfaceHandle scratch = createImageSurface(1, 1);
    const ContextHandle measureContext = createContext(scratch);
    cairo_t* measure = measureContext.get();
    setFont(measure, face, size);
    cairo_font_extents_t fontExtents;
    cairo_font_extents(measure, &fontExtents);
    const int base = static_cast<int>(std::lround(fontExtents.ascent));
    const int lineHeight = static_cast<int>(std::lround(fontExtents.height));
    std::vector<Glyph> glyphs;
    int penX = spacing, penY = spacing, rowHeight = 0;
    for (const auto& [code, utf8] : characters(root.at("characters"))) {
        cairo_text_extents_t ink;
        cairo_text_extents(measure, utf8.c_str(), &ink);
        Glyph g;
        g.id = code;
        g.utf8 = utf8;
        g.xadvance = static_cast<int>(std::lround(ink.x_advance));
        // A space has no ink but still moves the pen, so only its advance is kept.
        if (ink.width > 0) {
            // Rounds outwards to whole pixels. With x_bearing 0.6, ink width 7 and pad 1, left is
            // 0, the right edge 8 and the cell 10 wide, with xoffset -1 and originX 1.
            const int left = static_cast<int>(std::floor(ink.x_bearing));
            const int top = static_cast<int>(std::floor(ink.y_bearing));
            g.width = static_cast<int>(std::ceil(ink.x_bearing + ink.width)) - left + 2 * pad;
            g.height = static_cast<int>(std::ceil(ink.y_bearing + ink.height)) - top + 2 * pad;
            g.xoffset = left - pad;
            // y_bearing is negative above the baseline. With base 12, top -10 and pad 1, yoffset
            // is 1 and originY 11, which add up to the base again.
            g.yoffset = base + top - pad;
            g.originX = pad - left;
            g.originY = pad - top;
        }
        // Starts a new row when the cell and the gap after it would pass the edge. At width 512
        // and spacing 2, a 20-pixel cell still fits at 490.
        if (penX + g.width + spacing > pageWidth) {
            penX = spacing;
            penY += rowHeight + spacing;
            rowHeight = 0;
        }
        g.x = penX;
        g.y = penY;
        penX += g.width + spacing;
        rowHeight = std::max(rowHeight, g.height);
        glyphs.push_back(g);
    }
    // Only the height is rounded up; the width stays as the recipe gives it.
    const int pageHeight = nextPowerOfTwo(penY + rowHeight + spacing);
    if (pageHeight > kMaxPageSide) root.fail("the glyphs do not fit a 4096-pixel page; make the page wider");

    const SurfaceHandle surface = createImageSurface(pageWidth, pageHeight);
    const ContextHandle context = createContext(surface);
    cairo_t* cr = context.get();
    setFont(cr, face, size);
    for (const Glyph& g : glyphs) {
        if (g.width == 0) continue;
        cairo_new_path(cr);
        // The pen goes to the origin inside the cell, not to its corner, because Cairo places text
        // by its baseline.
        cairo_move_to(cr, g.x + g.originX, g.y + g.originY);
        cairo_text_path(cr, g.utf8.c_str());
        // The outline goes first so that the fill covers the half of the stroke inside the glyph.
        // Stroking with preserve keeps the path, which the fill still needs.
        if (outlineWidth > 0) {
            cairo_set_source_rgba(cr, outlineColor.r, outlineColor.g, outlineColor.b, outlineColor.a);
            cairo_set_line_width(cr, outlineWidth);
            cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(cr);
        }
        cairo_set_source_rgba(cr, fill.r, fill.g, fill.b, fill.a);
        cairo_fill(cr);
    }
    // Cairo may hold back drawing, so it has to be finished before the pixels are read from the
    // surface.
    cairo_surface_flush(surface.get());
    std::string png = PngCodec::encode(surface.get());

    // A font name without a dot is kept whole, since substr then runs to the end.
    const std::string faceName = fontName.substr(0, fontName.rfind('.'));
    // The description names its page without the folder, as both files share one. Without a slash,
    // npos + 1 is 0 and the whole name stays.
    const std::string pageName = page.substr(page.rfind('/') + 1);
    return {{output,
             describe(faceName, size, spacing, lineHeight, base, pageWidth, pageHeight, pageName, glyphs)},
            {page, std::move(png)}};
}

}  // namespace resgen
