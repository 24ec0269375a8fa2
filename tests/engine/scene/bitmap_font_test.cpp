/*
 * Feeds text descriptions of a bitmap font to BitmapFont::parse and checks what comes out. Good
 * text, from a fixture file or written in place, must give a valid font whose line metrics, page
 * names, glyphs and kerning read back as written. Spoiled text must give an invalid font and a log
 * line with the font's name and the reason.
 */
#include "engine/scene/bitmap_font.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/file_utils.h"
#include "tests/support/log_capture.h"

namespace {

using engine::BitmapFont;
using engine::Rect;

std::string fixture(const std::string& name) {
    return engine::FileUtils::getInstance().getStringFromFile(std::string(BRIMLOWE_TEST_DATA_DIR) +
                                                              "/widgets/" + name);
}

TEST(BitmapFont, ReadsLinesPagesGlyphsAndKerning) {
    const BitmapFont font = BitmapFont::parse(fixture("digits.fnt"), "digits.fnt");
    ASSERT_TRUE(font.isValid());
    EXPECT_EQ(font.getLineHeight(), 10);
    EXPECT_EQ(font.getBase(), 8);
    EXPECT_EQ(font.getPageFiles(), std::vector<std::string>{"digits.png"});
    EXPECT_EQ(font.getGlyphCount(), 3u);
    const engine::BitmapGlyph* one = font.findGlyph('1');
    ASSERT_NE(one, nullptr);
    EXPECT_EQ(one->rect, Rect(4, 0, 3, 8));
    EXPECT_EQ(one->xOffset, 1);
    EXPECT_EQ(one->yOffset, 1);
    EXPECT_EQ(one->xAdvance, 5);
    EXPECT_EQ(one->page, 0);
    // A character the font lacks gives null, so the pointer needs a test before its fields are
    // read.
    EXPECT_EQ(font.findGlyph('2'), nullptr);
    EXPECT_EQ(font.getKerning('1', '0'), -1);
    // Kerning belongs to an ordered pair: "1" then "0" gives -1, while the same two the other way
    // round give 0.
    EXPECT_EQ(font.getKerning('0', '1'), 0);
}

TEST(BitmapFont, AnUnusableDescriptionIsInvalidAndSaysWhy) {
    struct Case {
        const char* name;
        std::string text;
        const char* why;
    };
    const std::string common = "common lineHeight=10 base=8 pages=1\n";
    const std::string page = "page id=0 file=\"digits.png\"\n";
    const std::string glyph = "char id=48 x=0 y=0 width=4 height=8 xoffset=0 yoffset=1 xadvance=5 page=0\n";
    // Some cases leave out a line the font needs, others spoil one value. Page 3, for example, is
    // asked for by a glyph while the text declares page 0 alone.
    const Case cases[] = {
        {"empty", "", "line height"},
        {"no pages", fixture("no_pages.fnt"), "page"},
        {"no chars", common + page, "no character"},
        {"no line height", page + glyph, "line height"},
        {"a word for a number", common + page + "char id=48 x=zero\n", "\"x\" is not a number"},
        {"a glyph on a missing page", common + page + "char id=48 page=3\n", "page"},
        {"a code point beyond Unicode", common + page + "char id=2000000 page=0\n", "bad char id"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps a message logged by an earlier case from satisfying
        // this one.
        testing_support::LogCapture log;
        EXPECT_FALSE(BitmapFont::parse(c.text, "bad.fnt").isValid()) << c.name;
        EXPECT_TRUE(log.containsAll({"LABEL [bad.fnt]", c.why})) << c.name;
    }
}

TEST(BitmapFont, QuotedValuesMayHoldSpaces) {
    const BitmapFont font = BitmapFont::parse(
        "info face=\"Two Words\" size=8\ncommon lineHeight=12 base=9 pages=1\npage id=0 file=\"my "
        "page.png\"\n"
        "char id=65 x=1 y=2 width=3 height=4 xoffset=0 yoffset=0 xadvance=4 page=0\n",
        "quoted.fnt");
    ASSERT_TRUE(font.isValid());
    EXPECT_EQ(font.getPageFiles(), std::vector<std::string>{"my page.png"});
    EXPECT_EQ(font.findGlyph('A')->rect, Rect(1, 2, 3, 4));
}

}  // namespace
