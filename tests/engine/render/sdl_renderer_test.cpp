/*
 * Draws small scenes with a headless SdlRenderer and checks colours in the pixels read back.
 * Textures are made from generated images, drawn through drawTexturedQuad between beginFrame and
 * readPixels, and looked up with windowPixel, which counts y upwards, or imagePixel, which counts
 * rows downwards. Clip rectangles and render targets are stacks that a test pushes and pops in
 * matching order, and reading returns whatever target is on top. Colours are compared exactly
 * where no partial blending takes part, and within a small tolerance where SDL rounds.
 */
#include "engine/render/sdl_renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/quad.h"
#include "engine/render/texture.h"
#include "tests/support/log_capture.h"

namespace {

using Pieces = std::vector<std::string>;

using engine::AffineTransform;
using engine::BlendMode;
using engine::Color4B;
using engine::Image;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Texture;

constexpr Color4B kBlack{0, 0, 0, 255};
constexpr Color4B kWhite{255, 255, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
constexpr Color4B kGreen{0, 255, 0, 255};
constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kClear{0, 0, 0, 0};

// A colour at a window pixel (origin bottom-left, y up) of an image read back the right way up.
Color4B windowPixel(const Image& image, int x, int y) {
    // Image rows are stored from the top, so y is turned round: in a 10 x 6 image, (2, 0) is row 5
    // and byte (5 * 10 + 2) * 4 = 208.
    const unsigned char* p = image.getData() + ((image.getHeight() - 1 - y) * image.getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A colour at an image pixel, rows from the top.
Color4B imagePixel(const Image& image, int x, int row) {
    // The two flips cancel out, leaving the row as given.
    return windowPixel(image, x, image.getHeight() - 1 - row);
}

std::string text(Color4B c) {
    return std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b) + "," +
           std::to_string(c.a);
}

// SDL's software blend of a partly transparent picture rounds each channel to within 2 steps, the alpha of
// an opaque ground too (253).
constexpr int kBlendRounding = 2;

// Colours within a tolerance a channel, for blends whose rounding belongs to SDL.
testing::AssertionResult near(Color4B actual, Color4B expected, int tolerance) {
    // Held as int so that the differences below can go negative instead of wrapping.
    const int channels[4][2] = {
        {actual.r, expected.r}, {actual.g, expected.g}, {actual.b, expected.b}, {actual.a, expected.a}};
    for (const auto& channel : channels) {
        if (std::abs(channel[0] - channel[1]) > tolerance) {
            return testing::AssertionFailure() << text(actual) << " is not " << text(expected);
        }
    }
    return testing::AssertionSuccess();
}

// A texture held by the RefPtr alone, filled by a function of the pixel (x, row from the top).
template <class Fill>
RefPtr<Texture> makeTexture(int width, int height, Fill fill) {
    const RefPtr<Image> image = Image::createHeld();
    image->initEmpty(width, height);
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const Color4B c = fill(x, row);
            // The index is that of the stored image, with row 0 at the top, so unlike windowPixel
            // it needs no flip.
            unsigned char* p = image->getData() + (row * width + x) * 4;
            p[0] = c.r;
            p[1] = c.g;
            p[2] = c.b;
            p[3] = c.a;
        }
    }
    return Texture::createHeldWithImage(*image);
}

RefPtr<Texture> solidTexture(int width, int height, Color4B color) {
    return makeTexture(width, height, [color](int, int) { return color; });
}

RefPtr<Texture> renderTarget(int width, int height) {
    return Texture::createHeldRenderTarget(width, height);
}

// A rectangle of colour alone, in window pixels.
void fill(engine::Renderer& renderer, const Rect& rect, Color4B color, BlendMode blend = BlendMode::Alpha) {
    // A null texture with an empty source rectangle asks for plain colour. The quad starts at its
    // own origin, so the rectangle's position has to go in through the transform.
    engine::drawTexturedQuad(renderer, nullptr, Rect(), rect.size,
                             AffineTransform::translation(rect.origin.x, rect.origin.y), color, blend);
}

void drawWhole(engine::Renderer& renderer, Texture* texture, const AffineTransform& nodeToWorld,
               Color4B color, BlendMode blend = BlendMode::Alpha, bool flipX = false, bool flipY = false) {
    // Takes the whole texture at its own size, so any scaling comes from nodeToWorld.
    const Size size = texture->getContentSize();
    engine::drawTexturedQuad(renderer, texture, Rect(engine::Vec2(), size), size, nodeToWorld, color, blend,
                             flipX, flipY);
}

AffineTransform rotation(float degrees) {
    const float radians = engine::degreesToRadians(degrees);
    // Has no translation and so turns about the origin; to turn a quad about its centre, move the
    // centre to the origin first.
    return {std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0};
}

TEST(SdlRendererTest, HeadlessNeedsNoDisplayAndClearsToTheColour) {
    // Removed before the renderer is created, so that it has to come up without a display or a
    // chosen driver. The change holds for the whole process, later tests included.
    unsetenv("SDL_VIDEODRIVER");
    unsetenv("DISPLAY");
    unsetenv("WAYLAND_DISPLAY");
    auto renderer = engine::SdlRenderer::createHeadless(10, 6);
    ASSERT_NE(renderer, nullptr);
    EXPECT_EQ(renderer->getOutputSize(), Size(10, 6));
    renderer->beginFrame({10, 20, 30, 255});
    // Pixels are read before endFrame, as in the other tests here.
    const RefPtr<Image> shot = renderer->readPixels();
    ASSERT_EQ(shot->getWidth(), 10);
    ASSERT_EQ(shot->getHeight(), 6);
    for (int row = 0; row < 6; ++row) {
        for (int x = 0; x < 10; ++x) EXPECT_EQ(imagePixel(*shot, x, row), (Color4B{10, 20, 30, 255}));
    }
    renderer->endFrame();
}

TEST(SdlRendererTest, WindowIsYUpAndTextureRowsRunFromTheTop) {
    // Quadrants, seen as stored: red top-left, green top-right, blue bottom-left, white bottom-right.
    constexpr int kSide = 10;
    const RefPtr<Texture> quadrants = makeTexture(kSide, kSide, [](int x, int row) {
        const Color4B byQuadrant[2][2] = {{kRed, kGreen}, {kBlue, kWhite}};
        // Integer division picks the quadrant: rows 0 to 4 give 0 and rows 5 to 9 give 1, and
        // likewise for x.
        return byQuadrant[row / (kSide / 2)][x / (kSide / 2)];
    });
    struct Case {
        bool flipX;
        bool flipY;
        Color4B topLeft, topRight, bottomLeft, bottomRight;
    };
    const Case cases[] = {
        {false, false, kRed, kGreen, kBlue, kWhite},
        {true, false, kGreen, kRed, kWhite, kBlue},
        {false, true, kBlue, kWhite, kRed, kGreen},
        {true, true, kWhite, kBlue, kGreen, kRed},
    };
    // Twice the size of the texture, so the quad fills the bottom-left quarter and (12, 12) shows
    // that nothing spills out of it.
    auto renderer = engine::SdlRenderer::createHeadless(2 * kSide, 2 * kSide);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.flipX) + std::to_string(c.flipY));
        renderer->beginFrame(kBlack);
        drawWhole(*renderer, quadrants.get(), AffineTransform::identity(), kWhite, BlendMode::Alpha, c.flipX,
                  c.flipY);
        const RefPtr<Image> shot = renderer->readPixels();
        // y 7 is in the upper half of a quad reaching from 0 to 10, so it must show the stored top
        // rows: window row 19 - 7 = 12, which is row 2 of the texture.
        EXPECT_EQ(windowPixel(*shot, 2, 7), c.topLeft);
        EXPECT_EQ(windowPixel(*shot, 7, 7), c.topRight);
        EXPECT_EQ(windowPixel(*shot, 2, 2), c.bottomLeft);
        EXPECT_EQ(windowPixel(*shot, 7, 2), c.bottomRight);
        EXPECT_EQ(windowPixel(*shot, 12, 12), kBlack);
        EXPECT_EQ(imagePixel(*shot, 2, 2 * kSide - 1), c.bottomLeft);  // the last row read is the bottom
    }
}

TEST(SdlRendererTest, RotatedTintedQuadCoversTheTurnedSquare) {
    constexpr float kHalf = 20;  // half the side of the square, window pixels
    const RefPtr<Texture> white = solidTexture(40, 40, kWhite);
    const Color4B tint{255, 128, 0, 255};
    // Turned 45 degrees about its centre, which sits at (50, 50).
    const AffineTransform nodeToWorld = AffineTransform::translation(50, 50)
                                            .after(rotation(45))
                                            .after(AffineTransform::translation(-kHalf, -kHalf));
    auto renderer = engine::SdlRenderer::createHeadless(100, 100);
    renderer->beginFrame(kBlack);
    // The transforms apply from the last to the first: the quad's centre goes to the origin, the
    // quad is turned there, then moved to (50, 50).
    drawWhole(*renderer, white.get(), nodeToWorld, tint);
    const RefPtr<Image> shot = renderer->readPixels();
    struct Point {
        int x, y;
        bool covered;
    };
    // The turned square reaches 28.3 pixels from its centre along the axes and 14.1 along the diagonals.
    const Point points[] = {
        {50, 50, true},  {76, 50, true},  {50, 76, true},  {23, 50, true},  {50, 23, true},
        {68, 68, false}, {31, 31, false}, {80, 50, false}, {50, 80, false},
    };
    // The points tell a turned square from an unturned one. (76, 50) is 26 from the centre, within
    // 28.3, yet an unturned side would stop at 20. (68, 68) is 18 away on both axes, inside an
    // unturned square but past 14.1 here.
    for (const Point& p : points) {
        // Opaque white times an opaque tint is the tint itself, so no tolerance is needed.
        EXPECT_EQ(windowPixel(*shot, p.x, p.y), p.covered ? tint : kBlack) << p.x << "," << p.y;
    }
}

TEST(SdlRendererTest, OpacityBlendsStraightAlphaAndAdditiveAdds) {
    struct Case {
        const char* name;
        Color4B background;
        Color4B color;
        BlendMode blend;
        Color4B expected;
    };
    // Alpha weighs the source by a / 255 and the ground by the rest: red at 64 over blue gives 64
    // red and 255 - 64 = 191 blue. Additive weighs the source alike but keeps the ground whole, so
    // half green on red is 255, 128, 0.
    const Case cases[] = {
        {"half opacity over black", kBlack, {255, 255, 255, 128}, BlendMode::Alpha, {128, 128, 128, 255}},
        {"quarter red over blue", kBlue, {255, 0, 0, 64}, BlendMode::Alpha, {64, 0, 191, 255}},
        {"green added to red", kRed, kGreen, BlendMode::Additive, {255, 255, 0, 255}},
        {"half green added to red", kRed, {0, 255, 0, 128}, BlendMode::Additive, {255, 128, 0, 255}},
    };
    constexpr int kSide = 4;
    const RefPtr<Texture> white = solidTexture(kSide, kSide, kWhite);
    // The sides come to 4, 10 and 3 pixels, so the picture is drawn at its own size, enlarged and
    // shrunk.
    for (const float scale : {1.0f, 2.5f, 0.75f}) {
        const float side = kSide * scale;
        auto renderer =
            engine::SdlRenderer::createHeadless(static_cast<int>(2 * side), static_cast<int>(side));
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + " at scale " + std::to_string(scale));
            renderer->beginFrame(c.background);
            drawWhole(*renderer, white.get(), AffineTransform::scaling(scale, scale), c.color, c.blend);
            // The same colour is drawn without a texture in the right half of the window, since
            // both ways of drawing have to blend alike.
            fill(*renderer, Rect(side, 0, side, side), c.color, c.blend);
            const RefPtr<Image> shot = renderer->readPixels();
            EXPECT_TRUE(near(windowPixel(*shot, 1, 1), c.expected, kBlendRounding)) << "textured";
            // One pixel in from the left edge of the second square, which stays inside it even at
            // the smallest side, 3: x = 4 in a window 6 wide.
            EXPECT_TRUE(near(windowPixel(*shot, static_cast<int>(side) + 1, 1), c.expected, kBlendRounding))
                << "colour alone";
        }
    }
}

TEST(SdlRendererTest, PicturesAtTheLowestOpacityLeaveTheFrameAsItWasHoweverManyThereAre) {
    constexpr Color4B kGrey{154, 154, 154, 255};
    // Black darkens what it is blended over, white lightens what it is added to.
    const RefPtr<Texture> black = solidTexture(4, 4, kBlack);
    const RefPtr<Texture> white = solidTexture(4, 4, kWhite);
    auto renderer = engine::SdlRenderer::createHeadless(8, 8);
    const auto afterLayers = [&](std::uint8_t alpha, BlendMode blend) {
        // The picture has to be one that would show if blended: black can only darken under Alpha,
        // and white can only lighten when added.
        Texture* picture = blend == BlendMode::Alpha ? black.get() : white.get();
        renderer->beginFrame(kGrey);
        // Layers pile up in one frame, so a rounding error of a single step in each would add up
        // to 12 and be plain to see.
        for (int layer = 0; layer < 12; ++layer) {
            drawWhole(*renderer, picture, AffineTransform::scaling(2, 2), {255, 255, 255, alpha}, blend);
        }
        const Color4B shown = windowPixel(*renderer->readPixels(), 3, 3);
        renderer->endFrame();
        return shown;
    };
    // Compared exactly: with a tolerance, a slow drift would pass.
    EXPECT_EQ(afterLayers(1, BlendMode::Alpha), kGrey);
    EXPECT_EQ(afterLayers(1, BlendMode::Additive), kGrey);
    // Guards the other side, so that cutting off faint pictures cannot spread from alpha 1 to
    // alpha 2.
    EXPECT_LT(afterLayers(2, BlendMode::Alpha).r, kGrey.r) << "one step more shows";
    EXPECT_GT(afterLayers(2, BlendMode::Additive).r, kGrey.r) << "one step more shows";
}

TEST(SdlRendererTest, AFadedPictureFollowsItsPixelsAndItsColourAndItsCopyGoesWithIt) {
    constexpr int kSide = 2;
    constexpr float kScale = 4;
    RefPtr<Texture> picture = solidTexture(kSide, kSide, kRed);
    auto renderer = engine::SdlRenderer::createHeadless(8, 8);
    // Refers to the picture variable itself, so later calls draw whatever pixels it has by then.
    const auto drawnAs = [&](Color4B colour) {
        renderer->beginFrame(kBlack);
        drawWhole(*renderer, picture.get(), AffineTransform::scaling(kScale, kScale), colour);
        const Color4B shown = windowPixel(*renderer->readPixels(), 3, 3);
        renderer->endFrame();
        return shown;
    };
    EXPECT_TRUE(near(drawnAs({255, 255, 255, 128}), {128, 0, 0, 255}, kBlendRounding));
    // One fade leaves one tinted copy behind, which the rest of the test tries to catch out of
    // date.
    EXPECT_EQ(renderer->getTintedCopyCount(), 1u);

    const RefPtr<Image> green = Image::createHeld();
    green->initEmpty(kSide, kSide);
    for (int i = 0; i < kSide * kSide; ++i) {
        unsigned char* p = green->getData() + i * 4;
        // Sets green and alpha alone. Red and blue stay as initEmpty left them, and the colours
        // expected below need them to be 0.
        p[1] = p[3] = 255;
    }
    // The colour drawn next is the same as before the update, so a copy kept by colour alone would
    // still show red.
    ASSERT_TRUE(picture->updateWithImage(*green));
    EXPECT_TRUE(near(drawnAs({255, 255, 255, 128}), {0, 128, 0, 255}, kBlendRounding)) << "new pixels";
    // The tint's green gives 255 * 128 / 255 = 128, and alpha 64 then leaves about 128 * 64 / 255
    // = 32 over black.
    EXPECT_TRUE(near(drawnAs({255, 128, 255, 64}), {0, 32, 0, 255}, kBlendRounding)) << "another colour";
    // An opaque white tint must bring back the picture's own pixels, with no trace of the tints
    // used before.
    EXPECT_EQ(drawnAs(kWhite), kGreen) << "plain again";

    // In two colours within one frame, side by side: the second colour does not reach the first drawing.
    renderer->beginFrame(kBlack);
    drawWhole(*renderer, picture.get(), AffineTransform::identity(), {255, 255, 255, 128});
    // Same texture, new alpha, no frame between. If one copy were retinted before the first
    // drawing had used it, both places would show 64 instead of 128 and 64.
    drawWhole(*renderer, picture.get(), AffineTransform::translation(4, 0), {255, 255, 255, 64});
    const RefPtr<Image> both = renderer->readPixels();
    renderer->endFrame();
    EXPECT_TRUE(near(windowPixel(*both, 1, 1), {0, 128, 0, 255}, kBlendRounding));
    EXPECT_TRUE(near(windowPixel(*both, 5, 1), {0, 64, 0, 255}, kBlendRounding));

    // Drops the texture while the renderer lives on, so the count can fall to 0 only if the copy
    // is released along with its picture.
    picture.reset();
    EXPECT_EQ(renderer->getTintedCopyCount(), 0u);
}

TEST(SdlRendererTest, ClipRectanglesNestByIntersection) {
    auto renderer = engine::SdlRenderer::createHeadless(20, 20);
    const Rect everything(0, 0, 20, 20);
    renderer->beginFrame(kBlack);
    renderer->pushClipRect(Rect(0, 0, 10, 10));
    // The overlap with the first clip is (5, 5) to (10, 10), the one part the white fill may
    // reach.
    renderer->pushClipRect(Rect(5, 5, 10, 10));
    fill(*renderer, everything, kWhite);
    renderer->popClipRect();
    // Back under the first clip, the red stops at x = 10, which is why (12, 2) is expected to stay
    // black.
    fill(*renderer, Rect(0, 0, 20, 5), kRed);
    renderer->pushClipRect(Rect(15, 15, 5, 5));  // outside the outer clip: nothing at all is drawn
    fill(*renderer, everything, kGreen);
    renderer->popClipRect();
    renderer->popClipRect();
    // With the clips all popped, the fill has to reach the right edge, outside each of the first
    // two rectangles.
    fill(*renderer, Rect(18, 0, 2, 20), kBlue);
    const RefPtr<Image> shot = renderer->readPixels();
    struct Point {
        int x, y;
        Color4B color;
    };
    // Far edges are exclusive: (9, 9) is the last white pixel of the overlap and (10, 7) is
    // already outside.
    const Point points[] = {
        {7, 7, kWhite}, {9, 9, kWhite}, {2, 7, kBlack},  {12, 12, kBlack}, {10, 7, kBlack},
        {2, 2, kRed},   {9, 4, kRed},   {12, 2, kBlack}, {17, 17, kBlack}, {19, 19, kBlue},
    };
    for (const Point& p : points) EXPECT_EQ(windowPixel(*shot, p.x, p.y), p.color) << p.x << "," << p.y;
}

TEST(SdlRendererTest, RenderTargetIsReadTheRightWayUpAndDrawsUpright) {
    auto renderer = engine::SdlRenderer::createHeadless(30, 30);
    const RefPtr<Texture> target = renderTarget(20, 10);
    renderer->beginFrame(kBlack);
    renderer->pushTarget(target.get(), true, kClear);
    // The output size follows the target in use and returns to the window's once it is popped.
    EXPECT_EQ(renderer->getOutputSize(), Size(20, 10));
    // Targets count y upwards too, so y 5 to 9 is read back as rows 0 to 4.
    fill(*renderer, Rect(0, 5, 20, 5), kRed);  // the top half of the target
    const RefPtr<Image> inside = renderer->readPixels();
    ASSERT_EQ(inside->getWidth(), 20);
    ASSERT_EQ(inside->getHeight(), 10);
    EXPECT_EQ(imagePixel(*inside, 3, 0), kRed);  // top row is the top
    EXPECT_EQ(imagePixel(*inside, 3, 4), kRed);
    EXPECT_EQ(imagePixel(*inside, 3, 5), kClear);
    EXPECT_EQ(imagePixel(*inside, 3, 9), kClear);
    renderer->popTarget();
    EXPECT_EQ(renderer->getOutputSize(), Size(30, 30));

    drawWhole(*renderer, target.get(), AffineTransform::identity(), kWhite);
    const RefPtr<Image> window = renderer->readPixels();
    // The target covers x 0 to 20 and y 0 to 10 of the window. Its clear lower half lets the black
    // ground through at (3, 2), and (3, 12) lies above it.
    EXPECT_EQ(windowPixel(*window, 3, 7), kRed);
    EXPECT_EQ(windowPixel(*window, 3, 2), kBlack);
    EXPECT_EQ(windowPixel(*window, 3, 12), kBlack);
}

TEST(SdlRendererTest, NestedTargetsReturnToTheOuterOneAndKeepTheirPixels) {
    auto renderer = engine::SdlRenderer::createHeadless(8, 8);
    const RefPtr<Texture> outer = renderTarget(4, 4);
    const RefPtr<Texture> inner = renderTarget(4, 4);
    renderer->beginFrame(kBlack);
    renderer->pushTarget(outer.get(), true, kBlue);
    // Limits drawing to the left half of the outer target and stays pushed while the inner target
    // is in use.
    renderer->pushClipRect(Rect(0, 0, 2, 4));
    renderer->pushTarget(inner.get(), true, kGreen);
    // White added to the green ground gives white, so a pixel at x = 3 that is still green would
    // mean the outer clip had cut this fill.
    fill(*renderer, Rect(0, 0, 4, 4), kWhite, BlendMode::Additive);  // the outer clip does not reach in here
    renderer->popTarget();
    // The outer clip must be in force again after the pop: red at x = 1, with the blue ground kept
    // at x = 3.
    fill(*renderer, Rect(0, 0, 4, 4), kRed);
    renderer->popClipRect();
    renderer->popTarget();

    // Passing false keeps what was drawn earlier, so the targets can be read back without being
    // cleared.
    renderer->pushTarget(outer.get(), false, kClear);
    const RefPtr<Image> outerPixels = renderer->readPixels();
    EXPECT_EQ(windowPixel(*outerPixels, 1, 1), kRed);
    EXPECT_EQ(windowPixel(*outerPixels, 3, 1), kBlue);
    renderer->popTarget();
    renderer->pushTarget(inner.get(), false, kClear);
    EXPECT_EQ(windowPixel(*renderer->readPixels(), 3, 1), kWhite);
    renderer->popTarget();
    // With both targets popped the window is current again, still black as none of the fills went
    // to it.
    EXPECT_EQ(windowPixel(*renderer->readPixels(), 1, 1), kBlack);
}

TEST(SdlRendererTest, UnbalancedCallsAndBadInputLogAndLeaveTheOutputAlone) {
    // Has to exist before the calls whose messages it counts.
    testing_support::LogCapture log;
    auto renderer = engine::SdlRenderer::createHeadless(4, 4);
    const RefPtr<Texture> picture = solidTexture(2, 2, kWhite);
    const RefPtr<Texture> target = renderTarget(2, 2);
    renderer->beginFrame(kBlack);
    renderer->popTarget();
    renderer->popClipRect();
    renderer->pushTarget(picture.get(), true, kRed);  // not a target: drawing stays on the window
    EXPECT_EQ(renderer->getOutputSize(), Size(4, 4));
    // Pairs with the refused push above, so a caller can pop without knowing whether the push was
    // taken.
    renderer->popTarget();
    renderer->pushTarget(target.get(), true, kClear);
    // The target is both source and destination here, which the renderer must report instead of
    // drawing.
    drawWhole(*renderer, target.get(), AffineTransform::identity(), kWhite);
    renderer->popTarget();
    const int noIndices[] = {0, 1};
    const engine::Vertex vertices[2];
    // Two indices do not make up a triangle.
    renderer->drawTriangles(nullptr, vertices, 2, noIndices, 2, BlendMode::Alpha);
    // One each for the stray target pop, the stray clip pop, the push of a plain texture, the
    // drawing into itself and the bad index count. None is left for the pop that pairs with the
    // refused push.
    EXPECT_EQ(log.problemCount(), 5);
    EXPECT_TRUE(log.containsAll(Pieces{"RENDER", "popTarget"}));
    EXPECT_TRUE(log.containsAll(Pieces{"RENDER", "into itself"}));
    // Left pushed on purpose, so that the next beginFrame has an open target to clear away.
    renderer->pushTarget(target.get(), false, kClear);
    renderer->beginFrame(kBlack);  // a frame left unbalanced is put right by the next one
    EXPECT_EQ(renderer->getOutputSize(), Size(4, 4));
    EXPECT_EQ(windowPixel(*renderer->readPixels(), 0, 0), kBlack);
    // A window without width is refused with a null pointer, so callers of createHeadless have to
    // check the result.
    EXPECT_EQ(engine::SdlRenderer::createHeadless(0, 4), nullptr);
}

}  // namespace
