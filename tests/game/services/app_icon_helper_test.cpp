/*
 * Checks how an app name is made fit for display: cutName limits a string to a number of bytes
 * without splitting a UTF-8 letter, and showName fits a label's text to a width and ends it with
 * an ellipsis when something was dropped. The cutting is tested on plain strings first. The label
 * tests run on the game fixture, since they create real labels and measure the width of their
 * text.
 */
#include "game/services/app_icon_helper.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "engine/scene/label.h"
#include "tests/support/game_fixture.h"

namespace {

constexpr const char* kNameFont = "fonts/DejaVuSans-Bold.ttf";

// The TrueType font of the promotion views' name labels.
constexpr const char* kLabelFont = "fonts/DejaVuSans-Bold.ttf";

// The text and the expected result are equal where the name is within the limit; the description
// is printed when a case fails.
struct CutCase {
    const char* what;
    std::string text;
    std::string shown;
};

// The limit counts bytes, not letters. "Bubble bath part" has 16 bytes and the four-byte letter
// would take bytes 17 to 20, so it goes entirely, while six three-byte letters fill exactly 18.
// The literal with the accent is split in two because a hex escape swallows the hex digits after
// it, and the following "e" is one.
const CutCase kCutCases[] = {
    {"short", "Tiny Train", "Tiny Train"},
    {"exactly 18 bytes", "Eighteen bytes!!!!", "Eighteen bytes!!!!"},
    {"19 bytes", "Nineteen bytes long", "Nineteen bytes lon"},
    {"a two-byte letter across byte 18",
     "Kitty Ballet Soir\xC3\xA9"
     "e",
     "Kitty Ballet Soir"},
    {"a four-byte letter across byte 18", "Bubble bath part\xF0\x9F\x9B\x81", "Bubble bath part"},
    {"three-byte letters, the sixth ending at byte 18",
     "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A\xE3\x81\x8B\xE3\x81\x8D",
     "\xE3\x81\x82\xE3\x81\x84\xE3\x81\x86\xE3\x81\x88\xE3\x81\x8A\xE3\x81\x8B"},
};

TEST(AppIconHelperTest, NamesAreCutAtACharacterBoundary) {
    for (const CutCase& c : kCutCases) EXPECT_EQ(AppIconHelper::cutName(c.text, 18), c.shown) << c.what;
}

class AppNameLabelTest : public testing_support::GameTest {};

// A cut name lays out as its whole letters do, shorter than the whole name, in the TrueType and the bitmap
// font alike: no half letter reaches the renderer.
TEST_F(AppNameLabelTest, ACutNameShowsWholeLettersInBothFonts) {
    struct FontCase {
        const char* what;
        std::string name;
        std::size_t cutAt;
        std::string wholeLetters;
        bool bitmap;
    };
    // In both names 17 single bytes come before a two-byte letter, so a cut at 18 has to fall back
    // to 17.
    const FontCase cases[] = {
        {"TrueType",
         "Kitty Ballet Soir\xC3\xA9"
         "e",
         18, "Kitty Ballet Soir", false},
        // The bitmap font has digits and capitals; the accent it lacks still must not be split.
        {"bitmap", "12345678901234567\xC3\xA9", 18, "12345678901234567", true},
    };
    auto make = [](const std::string& text, bool bitmap) {
        return bitmap ? engine::Label::createWithBMFont(text, "shu.fnt")
                      : engine::Label::createWithTTF(text, kLabelFont, 20);
    };
    for (const FontCase& c : cases) {
        const std::string cut = AppIconHelper::cutName(c.name, c.cutAt);
        // Stops the test here, since the widths below mean something only when the cut text is
        // right.
        ASSERT_EQ(cut, c.wholeLetters) << c.what;
        engine::Label* shown = make(cut, c.bitmap);
        engine::Label* letters = make(c.wholeLetters, c.bitmap);
        ASSERT_NE(shown, nullptr) << c.what;
        // Two labels that laid out nothing would also be equally wide, so the width must be above
        // 0 first.
        EXPECT_GT(shown->getContentSize().width, 0) << c.what;
        EXPECT_FLOAT_EQ(shown->getContentSize().width, letters->getContentSize().width) << c.what;
    }
}

// Every name, short or hostile, ends up no wider than its cell, as much of it as fits, whole letters only.
TEST_F(AppNameLabelTest, ANameIsCutWithAnEllipsisToTheWidthOfItsCell) {
    struct Case {
        const char* what;
        std::string name;
        float width;
        // True when the name must come through unchanged and without an ellipsis, which includes
        // the empty name.
        bool whole;
    };
    const Case cases[] = {
        {"fits", "Tiny Train", 150, true},
        {"wider than the cell", "Bubble Bath Party Rainbow Garden", 150, false},
        {"two-byte letters", std::string(40, 'a') + "\xC3\xA9\xC3\xA9\xC3\xA9", 100, false},
        {"one wide letter in a narrow cell", "W", 4, false},
        {"a name of 1.5 MB", std::string(1536 * 1024, 'M'), 150, false},
        {"empty", "", 150, true},
        {"line breaks", "Bubble\nBath\r\nParty\tTime", 90, false},
    };
    for (const Case& c : cases) {
        engine::Label* label = engine::Label::createWithTTF("", kNameFont, 18);
        // The scale is set before showName, which has to reckon with it: in a cell of 150 the
        // unscaled text may be at most 150 / 1.25 = 120 wide.
        label->setScale(1.25f);
        AppIconHelper::showName(label, c.name, c.width);
        const std::string shown = label->getString();
        EXPECT_EQ(shown == c.name, c.whole) << c.what;
        if (!c.whole) {
            const std::string ellipsis = AppIconHelper::kEllipsis;
            ASSERT_GE(shown.size(), ellipsis.size()) << c.what;
            EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis) << c.what;
            const std::string kept = shown.substr(0, shown.size() - ellipsis.size());
            // Control characters are expected as blanks, one for one, so "\r\n" becomes two blanks
            // and byte positions still match the original name.
            std::string oneLine = c.name;
            // The cast matters where char is signed: the bytes of an accented letter would be
            // negative, count as less than a blank and be replaced too.
            std::replace_if(
                oneLine.begin(), oneLine.end(), [](char ch) { return static_cast<unsigned char>(ch) < ' '; },
                ' ');
            EXPECT_EQ(oneLine.compare(0, kept.size(), kept), 0) << c.what;
            EXPECT_EQ(AppIconHelper::cutName(kept, kept.size()), kept) << c.what << ": a letter split";
        }
        // The cell of width 4 is left out: its label must still end with the ellipsis, however
        // little room there is.
        if (c.width > 10) {
            EXPECT_LE(label->getContentSize().width * 1.25f, c.width) << c.what;
        }
        // The 3 extra bytes are for the ellipsis. The bound holds for the 1.5 MB name as well, so
        // the label does not keep the huge string.
        EXPECT_LE(shown.size(), AppIconHelper::kMaxNameBytes + 3) << c.what;
        EXPECT_EQ(shown.find_first_of("\n\r\t"), std::string::npos) << c.what;
    }
}

}  // namespace
