#include "game/services/app_icon_helper.h"

#include <gtest/gtest.h>

#include "engine/scene/label.h"
#include "tests/support/game_fixture.h"

namespace {

// The TrueType font of the promotion views' name labels.
constexpr const char* kLabelFont = "fonts/DejaVuSans-Bold.ttf";

struct CutCase {
    const char* what;
    std::string text;
    std::string shown;
};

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
        ASSERT_EQ(cut, c.wholeLetters) << c.what;
        engine::Label* shown = make(cut, c.bitmap);
        engine::Label* letters = make(c.wholeLetters, c.bitmap);
        ASSERT_NE(shown, nullptr) << c.what;
        EXPECT_GT(shown->getContentSize().width, 0) << c.what;
        EXPECT_FLOAT_EQ(shown->getContentSize().width, letters->getContentSize().width) << c.what;
    }
}

}  // namespace
