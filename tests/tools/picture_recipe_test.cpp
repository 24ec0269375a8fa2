/*
 * Feeds JSON picture recipes to PictureRecipe::build and checks either the PNG bytes that come
 * back or the text of the BuildError thrown. Pixel checks go through decode() and Decoded::at(),
 * except for the zero-opacity test, which reads raw RGBA bytes. GoogleTest makes a new fixture for
 * each test, so palette names and parts added to library_ last for one test only and must be added
 * before the recipe that uses them is built.
 */
#include "tools/resgen/picture_recipe.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <cstring>

#include "tools/resgen/build_error.h"
#include "tools/resgen/cairo_handles.h"
#include "tools/resgen/font_library.h"
#include "tools/resgen/picture_library.h"
#include "tools/resgen/png_codec.h"

namespace resgen {
namespace {

// Channels run 0-255 with the colour not multiplied by alpha, so expected values can be copied
// straight from a recipe's hex digits.
struct Pixel {
    int r = 0, g = 0, b = 0, a = 0;
};

// When decoding yields no surface, the handle stays null and both sides stay 0. The handle is a
// unique_ptr, so this can be moved but not copied.
struct Decoded {
    int width = 0;
    int height = 0;
    SurfaceHandle surface;

    // Needs a non-null surface and a position inside the picture, as neither is checked.
    Pixel at(int x, int y) const {
        // Rows are found by the stride, since cairo may pad a row beyond 4 * width bytes.
        const unsigned char* row =
            cairo_image_surface_get_data(surface.get()) + y * cairo_image_surface_get_stride(surface.get());
        // ARGB32 is a 32-bit number in the machine's own byte order, so shifting the whole number
        // finds the channels on either endianness.
        std::uint32_t argb = 0;
        std::memcpy(&argb, row + 4 * x, 4);
        const int a = static_cast<int>(argb >> 24);
        // cairo keeps colours premultiplied by alpha.
        auto channel = [&](int shift) {
            // Dividing by alpha undoes the premultiplication and rounds down: a stored 64 at alpha
            // 128 gives 127. Alpha 0 would divide by zero, so such a pixel reads as black.
            return a == 0 ? 0 : static_cast<int>(((argb >> shift) & 0xFF) * 255 / a);
        };
        return {channel(16), channel(8), channel(0), a};
    }
};

Decoded decode(const std::string& png) {
    Decoded d;
    d.surface.reset(PngCodec::decode(png));
    if (d.surface) {
        d.width = cairo_image_surface_get_width(d.surface.get());
        d.height = cairo_image_surface_get_height(d.surface.get());
    }
    return d;
}

class PictureRecipeTest : public ::testing::Test {
protected:
    std::vector<OutputFile> build(const std::string& recipe) {
        return PictureRecipe::build(recipe, library_, fonts_);
    }
    // Only BuildError is caught; another exception escapes and fails the test. A recipe that
    // builds gives "no fault", which contains none of the expected messages.
    std::string faultOf(const std::string& recipe) {
        try {
            build(recipe);
        } catch (const BuildError& error) {
            return error.what();
        }
        return "no fault";
    }

    PictureLibrary library_;
    FontLibrary fonts_{BRIMLOWE_FONT_DIR};
};

TEST_F(PictureRecipeTest, VariantsShareTheCanvasAndFillInTheirParameters) {
    const auto outputs = build(R"({"pictures": [{
        "output": "yanse{n}.png", "size": [40, 30],
        "variants": [{"n": 1, "c": "#ff0000"}, {"n": 2, "c": "#00ff00"}, {"n": 3, "c": "#0000ff80"}],
        "shapes": [{"type": "rect", "x": 0, "y": 0, "w": 40, "h": 30, "fill": "$c"}]}]})");
    ASSERT_EQ(outputs.size(), 3u);
    // In the order of the variants; the third has alpha 0x80, which is 128.
    const std::array<Pixel, 3> expected = {Pixel{255, 0, 0, 255}, Pixel{0, 255, 0, 255},
                                           Pixel{0, 0, 255, 128}};
    for (std::size_t i = 0; i < outputs.size(); ++i) {
        EXPECT_EQ(outputs[i].path, "yanse" + std::to_string(i + 1) + ".png");
        const Decoded picture = decode(outputs[i].bytes);
        // Stops the test here, because at() would read through a null surface.
        ASSERT_TRUE(picture.surface);
        EXPECT_EQ(picture.width, 40);
        EXPECT_EQ(picture.height, 30);
        const Pixel p = picture.at(20, 15);
        EXPECT_EQ(p.r, expected[i].r);
        EXPECT_EQ(p.g, expected[i].g);
        // Blue is the one channel stored under partial alpha, where premultiplying may round it.
        EXPECT_NEAR(p.b, expected[i].b, 1);
        EXPECT_EQ(p.a, expected[i].a);
    }
}

TEST_F(PictureRecipeTest, SharedPartsTakeTheirOwnParametersAndThePaletteNames) {
    library_.add(R"({"palette": {"rose": "#ff8090", "alias": "@rose"},
                     "parts": {"dot": [{"type": "circle", "cx": 0, "cy": 0, "r": 4, "fill": "$color"}]}})");
    // The first dot's colour goes from "$color" to "@alias" to "@rose", ending at #ff8090. The
    // group starts at x 15 and steps by 10, so its copies are centred at 15, 25 and 35.
    const auto outputs = build(R"({"pictures": [{"output": "dots.png", "size": [40, 10], "shapes": [
        {"type": "use", "part": "dot", "translate": [5, 5], "with": {"color": "@alias"}},
        {"type": "group", "repeat": {"count": 3, "translate": [10, 0]}, "translate": [15, 5], "shapes": [
            {"type": "use", "part": "dot", "with": {"color": "#0000ff"}}]}]}]})");
    ASSERT_EQ(outputs.size(), 1u);
    const Decoded picture = decode(outputs[0].bytes);
    EXPECT_EQ(picture.at(5, 5).r, 0xff);
    EXPECT_EQ(picture.at(5, 5).g, 0x80);
    for (int x : {15, 25, 35}) EXPECT_EQ(picture.at(x, 5).b, 255) << "repeat copy at x " << x;
    // With radius 4 the first two dots cover x 1-9 and 11-19, leaving the pixel at 10 untouched.
    EXPECT_EQ(picture.at(10, 5).a, 0) << "nothing between the dots";
}

TEST_F(PictureRecipeTest, TextAndPathsDrawInk) {
    const auto outputs = build(R"({"pictures": [{"output": "ink.png", "size": [120, 60], "shapes": [
        {"type": "text", "text": "Hi", "x": 30, "y": 30, "size": 40, "fill": "#000000"},
        {"type": "path", "d": "M 80 10 h 30 v 40 h -30 z", "fill": "#00ff00",
         "shadow": {"offset": [2, 2], "color": "#0000ff"}}]}]})");
    const Decoded picture = decode(outputs[0].bytes);
    int inked = 0;
    // The path starts at x 80, so the left 60 columns count ink from the text alone; the alpha
    // limit drops faint edge pixels.
    for (int y = 0; y < 60; ++y) {
        for (int x = 0; x < 60; ++x) inked += picture.at(x, y).a > 128 ? 1 : 0;
    }
    EXPECT_GT(inked, 200) << "the letters leave ink";
    EXPECT_EQ(picture.at(95, 30).g, 255);
    // The path fills x 80-110, y 10-50 and its shadow x 82-112, y 12-52, so this pixel lies in the
    // shadow only.
    EXPECT_EQ(picture.at(111, 51).b, 255) << "the shadow shows below and right";
}

/// A recipe of one 8 x 8 picture with the given shapes.
std::string onePicture(const std::string& shapes) {
    // The shapes are pasted in as they are, so they must be valid JSON array content.
    return R"({"pictures": [{"output": "a.png", "size": [8, 8], "shapes": [)" + shapes + "]}]}";
}

TEST_F(PictureRecipeTest, FaultsNameTheValueAtFault) {
    const std::pair<std::string, const char*> cases[] = {
        {onePicture(R"({"type": "blob"})"), "pictures[0].shapes[0].type: unknown shape type \"blob\""},
        {onePicture(R"({"type": "circle", "cx": 1, "cy": 1, "r": 1, "fill": "@nope"})"),
         "no colour named \"nope\""},
        {onePicture(R"({"type": "rect", "w": 1, "h": 1, "radus": 2, "fill": "#fff"})"),
         "unknown key \"radus\""},
        {onePicture(R"({"type": "rect", "w": 1, "h": 1, "fill": "$tint"})"), "no parameter named \"tint\""},
        {onePicture(R"({"type": "path", "d": "M 1 1 L 4", "fill": "#fff"})"), "a number is missing"},
        {onePicture(R"({"type": "use", "part": "ghost"})"), "no part named \"ghost\""},
        {onePicture(R"({"type": "circle", "cx": 1, "cy": 1, "r": 1})"),
         "gives neither \"fill\" nor \"stroke\""},
        {R"({"pictures": [{"output": "a{n}.png", "size": [8, 8], "shapes": []}]})",
         "no parameter named \"n\""},
        {R"({"pictures": [{"output": "a.png", "size": [0, 8], "shapes": []}]})",
         "a side is 1 to 4096 pixels"},
        {R"({"pictures": [{"output": "a.jpg", "size": [8, 8], "shapes": []}]})", "ends in \".png\""},
        {"{\"pictures\": [\n  {\"output\": }]}", "line 2, column 14: Invalid value"},
        {onePicture(
             R"({"type": "text", "text": "Do you like it?", "x": 4, "y": 4, "size": 30, "fill": "#000"})"),
         "the text \"Do you like it?\" runs past the picture's edge"},
    };
    for (const auto& [recipe, expected] : cases) {
        // The recipe is built a second time only when the check fails, to show the message it
        // really gave.
        EXPECT_NE(faultOf(recipe).find(expected), std::string::npos)
            << recipe << "\ngave: " << faultOf(recipe);
    }
}

TEST_F(PictureRecipeTest, ATransparentPictureKeepsTheColoursDrawnAtZeroOpacity) {
    const auto outputs = build(R"({"pictures": [{"output": "base.png", "size": [8, 4], "transparent": true,
        "shapes": [{"type": "rect", "x": 0, "y": 0, "w": 4, "h": 4, "fill": "#c98a4b"},
                   {"type": "rect", "x": 4, "y": 0, "w": 2, "h": 4, "fill": "#20406080"}]}]})");
    ASSERT_EQ(outputs.size(), 1u);
    // Decoded::at() would report black for every pixel with alpha 0, so the colours have to be
    // read from the straight RGBA bytes.
    const PngCodec::Rgba picture = PngCodec::decodeRgba(outputs[0].bytes);
    ASSERT_EQ(picture.width, 8);
    ASSERT_EQ(picture.height, 4);
    struct Case {
        int x;
        std::array<int, 4> rgba;
    };
    // The columns fall in the first rectangle (x 0-3), the second (x 4-5) and the empty rest (x
    // 6-7).
    const Case cases[] = {
        {1, {0xc9, 0x8a, 0x4b, 0}},  // an opaque fill keeps its colour
        {5, {0x20, 0x40, 0x60, 0}},  // a half-transparent one its own colour, not one darkened by its alpha
        {7, {0, 0, 0, 0}},           // nothing drawn
    };
    for (const Case& c : cases) {
        for (int y = 0; y < picture.height; ++y) {
            // Rows are packed without padding, four bytes a pixel: x 5, y 1 starts at byte 4 * (8
            // + 5) = 52.
            const unsigned char* pixel = &picture.pixels[4 * (y * picture.width + c.x)];
            for (int channel = 0; channel < 4; ++channel) {
                // The margin covers eight-bit rounding: 0x20 premultiplied at alpha 128 is stored
                // as 16, which comes back as about 31.9.
                EXPECT_NEAR(pixel[channel], c.rgba[channel], 2)
                    << "x " << c.x << " y " << y << " channel " << channel;
            }
        }
    }
}

TEST_F(PictureRecipeTest, PartsThatUseThemselvesStop) {
    // Expanding this part would never end by itself, so the build has to stop at a nesting limit
    // and throw. The part is a lone shape object here, not a list as "dot" is.
    library_.add(R"({"parts": {"loop": {"type": "use", "part": "loop"}}})");
    EXPECT_NE(faultOf(onePicture(R"({"type": "use", "part": "loop"})")).find("parts nest deeper"),
              std::string::npos);
}

}  // namespace
}  // namespace resgen
