#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/scene/bitmap_font.h"
#include "fuzz/fuzz_support.h"

// Any text as a bitmap-font descriptor: a font taken as valid has a page and a glyph, and its glyphs point
// at pages it names.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    fuzz_support::silenceLog();
    const engine::BitmapFont font = engine::BitmapFont::parse(fuzz_support::text(bytes, size), "fuzz.fnt");
    if (!font.isValid()) return 0;
    if (font.getPageFiles().empty() || font.getGlyphCount() == 0) __builtin_trap();
    for (int codePoint = 0; codePoint < 0x180; ++codePoint) {
        const engine::BitmapGlyph* glyph = font.findGlyph(codePoint);
        if (glyph != nullptr &&
            (glyph->page < 0 || static_cast<std::size_t>(glyph->page) >= font.getPageFiles().size())) {
            __builtin_trap();
        }
        font.getKerning(codePoint, 'A');
    }
    return 0;
}
