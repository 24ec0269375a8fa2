/*
 * Checks how a label turns text into a texture and a content size, and what it does when the font
 * or the text can't be used. The first tests use real TrueType and bitmap fonts and judge by sizes
 * and drawn pixels. LabelFontBackendTest then puts a fake backend into the font library, which
 * hands out fake faces; backend and faces write into one FontCalls, so a test can see what the
 * label asked for. Font trouble makes a label invalid, while text trouble leaves it valid but
 * without a texture.
 */
#include "engine/scene/label.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/font_library.h"
#include "tests/engine/ui/widget_scene.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Label;
using engine::Size;
using engine::TextHAlignment;

const char* const kFont = "DejaVuSansMono.ttf";
constexpr float kFontSize = 16;
constexpr float kTextWidth = 100;

class LabelTest : public widget_testing::WidgetScene {};

TEST_F(LabelTest, AFixedWidthWrapsAndTheHeightGrowsWithTheText) {
    // A height of 0 lets the height follow the text while the width stays fixed. The label is
    // valid with no text, since validity depends on the font.
    Label* label = Label::createWithTTF("", kFont, kFontSize, Size(kTextWidth, 0));
    ASSERT_TRUE(label->isValid());
    label->setString("Hi");
    const float oneLine = label->getContentSize().height;
    EXPECT_GT(oneLine, 0);
    float previous = oneLine;
    for (const char* text :
         {"Hi there, friend", "Hi there, friend, shall we brush your hair today?",
          "Hi there, friend, shall we brush your hair today? Then a ribbon, and then a bow."}) {
        label->setString(text);
        const Size size = label->getContentSize();
        EXPECT_EQ(size.width, kTextWidth) << text;
        EXPECT_GT(size.height, previous) << text;
        // The content size takes the box's width, but the texture may be narrower, as wrapped
        // lines seldom fill the box.
        EXPECT_LE(label->getTexture()->getPixelsWide(), kTextWidth) << text;
        previous = size.height;
    }
    // The last text has 80 characters. At about 10 pixels each, a line of 100 holds about 10, so
    // it needs some 8 lines; 4 is a loose lower bound.
    EXPECT_GE(previous, 4 * oneLine);
}

TEST_F(LabelTest, WithoutAWidthTheLabelIsAsWideAsItsLongestLine) {
    Label* label = Label::createWithTTF("ab", kFont, kFontSize);
    const Size two = label->getContentSize();
    label->setString("abcd");
    EXPECT_NEAR(label->getContentSize().width, 2 * two.width, 1);  // a monospaced font
    EXPECT_EQ(label->getContentSize().height, two.height);
    label->setString("abcd\nab");
    // The factor is 1.5 and not 2, so the test doesn't depend on the font's exact line spacing.
    EXPECT_GT(label->getContentSize().height, 1.5f * two.height);
}

TEST_F(LabelTest, AFixedBoxKeepsItsSize) {
    Label* label = Label::createWithTTF("Hi", kFont, kFontSize, Size(kTextWidth, 0));
    const float h = label->getContentSize().height;
    label->setDimensions(kTextWidth, h + 50);
    EXPECT_EQ(label->getContentSize(), Size(kTextWidth, h + 50));
}

TEST_F(LabelTest, RendersAgainOnlyWhenTheTextOrTheBoxChanges) {
    Label* label =
        Label::createWithTTF("Hello", kFont, kFontSize, Size(kTextWidth, 0), TextHAlignment::Center);
    engine::Texture* first = label->getTexture();
    ASSERT_NE(first, nullptr);
    label->setString("Hello");
    label->setTextColor(engine::Color4B{255, 0, 0, 255});
    label->setDimensions(kTextWidth, 0);
    // The three calls above repeat the text, change the colour and repeat the box. The colour
    // needs no new texture, since the text is rendered white and tinted when drawn.
    EXPECT_EQ(label->getTexture(), first);
    label->setString("Bye");
    EXPECT_NE(label->getTexture(), first);
    EXPECT_EQ(label->getString(), "Bye");
}

TEST_F(LabelTest, ShowsTheTextInItsColour) {
    Label* label = Label::createWithTTF("########", kFont, 32);
    label->setTextColor(engine::Color4B{255, 0, 0, 255});
    label->setPosition(160, 120);
    scene()->addChild(label);
    auto frame = drawFrame();
    int red = 0;
    for (int x = 100; x < 220; ++x) {
        for (int y = 100; y < 140; ++y) {
            const engine::Color4B p = pixelAt(*frame, x, y);
            // Red text on black has no green anywhere, so a white or grey edge would show up here.
            // The count below takes pixels above 200, which leaves out the darker, smoothed edges.
            EXPECT_EQ(p.g, 0);
            if (p.r > 200) ++red;
        }
    }
    EXPECT_GT(red, 100);
}

TEST_F(LabelTest, AMissingFontGivesAnEmptyLabelAndALogLine) {
    testing_support::LogCapture log;
    for (Label* label :
         {Label::createWithTTF("Hi", "no_such.ttf", kFontSize, Size(kTextWidth, 0)),
          Label::createWithTTF("Hi", "spark.png", kFontSize), Label::createWithBMFont("10", "no_such.fnt"),
          Label::createWithBMFont("10", "no_pages.fnt")}) {
        ASSERT_NE(label, nullptr);
        EXPECT_FALSE(label->isValid());
        // The first label has a fixed width of 100, yet its size is empty as well: without a font
        // the box doesn't count.
        EXPECT_EQ(label->getContentSize(), Size());
        label->setString("still nothing");
        EXPECT_EQ(label->getContentSize(), Size());
    }
    for (const char* name :
         {"LABEL [no_such.ttf]", "LABEL [spark.png]", "LABEL [no_such.fnt]", "LABEL [no_pages.fnt]"}) {
        EXPECT_TRUE(log.contains(name)) << name;
    }
}

TEST_F(LabelTest, TextThatWouldBeLargerThanATextureMayBeShowsNothing) {
    testing_support::LogCapture log;
    // About 10 pixels a letter: 500 letters make a line of 5000 pixels, 300 narrow lines 5000 high.
    const std::string wide(500, 'W');
    std::string tall;
    for (int line = 0; line < 300; ++line) tall += "a\n";
    for (const std::string& text : {wide, tall}) {
        Label* label = Label::createWithTTF(text, kFont, kFontSize);
        EXPECT_EQ(label->getTexture(), nullptr) << text.size();
        // Text that was too large must not spoil the label: the next string that fits is rendered
        // as usual.
        label->setString("fits");
        ASSERT_NE(label->getTexture(), nullptr);
        EXPECT_LE(label->getTexture()->getPixelsWide(), engine::Texture::kLargestSidePixels);
    }
    EXPECT_TRUE(log.contains("larger than a texture may be"));
}

TEST_F(LabelTest, ABitmapFontLabelLaysGlyphsOutFromTheLeft) {
    // "1" advances 5, kerning "1" then "0" takes 1 back, "0" advances 5, "/" advances 4; lines are 10 high.
    struct Case {
        const char* text;
        Size size;
    };
    // "10/" is 5 - 1 + 5 + 4 = 13 wide. "0\n0" takes its widest line, 5, and two lines of 10.
    // "1?1" is 5 + 5 = 10, as the font has no "?" and the gap adds nothing.
    const Case cases[] = {{"10/", Size(13, 10)}, {"0\n0", Size(5, 20)}, {"1?1", Size(10, 10)}, {"", Size()}};
    Label* label = Label::createWithBMFont("", "digits.fnt");
    ASSERT_TRUE(label->isValid());
    for (const Case& c : cases) {
        label->setString(c.text);
        EXPECT_EQ(label->getContentSize(), c.size) << c.text;
    }
    EXPECT_EQ(label->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
}

TEST_F(LabelTest, ABitmapFontLabelDrawsItsGlyphs) {
    Label* label = Label::createWithBMFont("0", "digits.fnt");
    label->setScale(10);
    label->setAnchorPoint(engine::Vec2(0, 0));
    label->setPosition(100, 100);
    scene()->addChild(label);
    auto frame = drawFrame();
    // Glyph "0": 4 x 8 with its top 1 below the 10-high line's top: window y 110..190, x 100..140.
    EXPECT_EQ(pixelAt(*frame, 120, 150), (engine::Color4B{255, 255, 255, 255}));
    // Scaled by 10, the line covers y 100 to 200, so 195 falls in the empty strip above the glyph.
    // Below, x 145 falls between the glyph's width of 4 and its advance of 5.
    EXPECT_EQ(pixelAt(*frame, 120, 195), (engine::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*frame, 145, 150), (engine::Color4B{0, 0, 0, 255}));
}

// A font backend that keeps what it is asked: each face renders 6 x 10 pixels a character on one line,
// and nothing for the text "fail".
struct FontCalls {
    std::vector<std::pair<std::string, int>> opened;
    std::vector<std::string> rendered;
    // No wrap width is negative, so -1 means that nothing has been rendered yet.
    float wrapWidth = -1;
    TextHAlignment alignment = TextHAlignment::Left;
};

// Writes into a FontCalls it doesn't own, which must outlive the face. A label can keep a face
// after the backend has gone.
class FakeFace final : public engine::FontFace {
public:
    explicit FakeFace(FontCalls* calls) : calls_(calls) {}
    engine::RefPtr<engine::Image> renderWhiteText(const std::string& text, float wrapWidth,
                                                  TextHAlignment alignment, std::string& error) override {
        calls_->rendered.push_back(text);
        calls_->wrapWidth = wrapWidth;
        calls_->alignment = alignment;
        if (text == "fail") {
            error = "the fake face refuses";
            return nullptr;
        }
        const engine::RefPtr<engine::Image> image = engine::Image::createHeld();
        // The wrap width is recorded but not applied, so sizes follow from the length alone: "abc"
        // gives 18 x 10.
        image->initEmpty(6 * static_cast<int>(text.size()), 10);
        return image;
    }

private:
    FontCalls* calls_;
};

class FakeFontBackend final : public engine::FontBackend {
public:
    explicit FakeFontBackend(FontCalls* calls) : calls_(calls) {}
    std::unique_ptr<engine::FontFace> openFont(const std::string& path, int pixelSize,
                                               std::string& error) override {
        // Noted before the check, so a refused path is in the list too.
        calls_->opened.emplace_back(path, pixelSize);
        if (path.find(".png") != std::string::npos) {
            error = "not a font to the fake";
            return nullptr;
        }
        return std::make_unique<FakeFace>(calls_);
    }

private:
    FontCalls* calls_;
};

class LabelFontBackendTest : public LabelTest {
protected:
    void SetUp() override {
        LabelTest::SetUp();
        engine::FontLibrary::getInstance().setBackend(std::make_unique<FakeFontBackend>(&calls));
    }
    // The installed backend points at calls, so it is replaced here, while the fixture and its
    // members still exist.
    void TearDown() override {
        engine::FontLibrary::getInstance().reset();
        LabelTest::TearDown();
    }
    FontCalls calls;
};

TEST_F(LabelFontBackendTest, TrueTypeTextComesFromTheBackendsFace) {
    Label* label = Label::createWithTTF("abc", kFont, 15.6f, Size(kTextWidth, 0), TextHAlignment::Right);
    ASSERT_TRUE(label->isValid());
    ASSERT_EQ(calls.opened.size(), 1u);
    EXPECT_NE(calls.opened[0].first.find(kFont), std::string::npos) << "the resolved path";
    EXPECT_EQ(calls.opened[0].second, 16) << "the size rounded to whole pixels";
    EXPECT_EQ(calls.rendered, std::vector<std::string>{"abc"});
    EXPECT_EQ(calls.wrapWidth, kTextWidth);
    EXPECT_EQ(calls.alignment, TextHAlignment::Right);
    EXPECT_EQ(label->getContentSize(), Size(kTextWidth, 10));
    EXPECT_EQ(label->getTexture()->getPixelsWide(), 18);

    // Taking the box away renders the text again with no wrapping, and the size falls back from
    // the box's 100 to the image's 3 * 6 = 18.
    label->setDimensions(0, 0);
    EXPECT_EQ(label->getContentSize(), Size(18, 10));
    label->setString("");
    // The two renderings are "abc" with the box and "abc" without it; clearing the text added
    // none.
    EXPECT_EQ(calls.rendered.size(), 2u) << "empty text is not rendered";
    EXPECT_EQ(label->getTexture(), nullptr);
}

TEST_F(LabelFontBackendTest, WhatTheBackendRefusesIsLoggedAndLeavesNoText) {
    testing_support::LogCapture log;
    Label* unusable = Label::createWithTTF("Hi", "spark.png", kFontSize);
    EXPECT_FALSE(unusable->isValid());
    EXPECT_TRUE(log.contains("LABEL [spark.png]"));
    EXPECT_TRUE(log.contains("not a font to the fake"));

    Label* label = Label::createWithTTF("fail", kFont, kFontSize);
    // The font opened, so the label is valid; what failed is this one rendering. Above, opening
    // itself failed and the label is invalid.
    ASSERT_TRUE(label->isValid());
    EXPECT_EQ(label->getTexture(), nullptr);
    EXPECT_EQ(label->getContentSize(), Size());
    EXPECT_TRUE(log.contains("the fake face refuses"));

    // A label keeps its face when the backend is replaced.
    engine::FontLibrary::getInstance().reset();
    // The width of 2 * 6 = 12 can come only from the fake face, so the label didn't go back to the
    // library for a new one.
    label->setString("ok");
    EXPECT_EQ(label->getContentSize(), Size(12, 10));
}

}  // namespace
