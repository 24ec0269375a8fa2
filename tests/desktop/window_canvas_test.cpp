/*
 * Draws through the SDL renderer into a hidden off-screen window and checks single pixels of the
 * picture read back. Each test runs once for each window size listed at the end, yet uses the same
 * game coordinates and expects the same colours, because the renderer keeps a canvas of the game's
 * size. The fixture owns the window; a test creates its own renderer, which is gone before the
 * window is destroyed. Where no off-screen video is available the tests are skipped.
 */
#include <SDL.h>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/render/image.h"
#include "engine/render/quad.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"

namespace {

// The system's GL driver, which the off-screen window loads and unloads, keeps allocations of its own that
// the leak checker cannot see freed once the driver is gone; they are not the renderer's.
#if defined(__SANITIZE_ADDRESS__)
void disableLeakChecks() {
    // Allocations made from here until the matching enable are not reported as leaks. The calls
    // nest, so each disable needs exactly one enable.
    __lsan_disable();
}
void enableLeakChecks() {
    __lsan_enable();
}
#else
void disableLeakChecks() {}
void enableLeakChecks() {}
#endif

using engine::Color4B;
using engine::Rect;
using engine::Size;

constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kRed{255, 0, 0, 255};
const Size kGame{720, 1280};
// A red square in the game's window pixels, origin bottom-left.
const Rect kSquare{100, 300, 100, 100};

// Reads a pixel by game coordinates, which count rows from the bottom, while the image stores its
// top row first. In a picture 1280 high, y 350 is row 929, and y 0 is row 1279. The point must lie
// inside the image, as nothing is checked here.
Color4B windowPixel(const engine::Image& image, int x, int y) {
    const unsigned char* p = image.getData() + ((image.getHeight() - 1 - y) * image.getWidth() + x) * 4;
    return {p[0], p[1], p[2], p[3]};
}

// A real window on SDL's off-screen video driver, which needs no display.
class WindowCanvasTest : public ::testing::TestWithParam<Size> {
protected:
    void SetUp() override {
        // Comes first, so that what the driver allocates while SDL loads it is already covered.
        // The hint must likewise be set before the video subsystem starts, since that is when SDL
        // picks its driver.
        disableLeakChecks();
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) GTEST_SKIP() << "no off-screen video: " << SDL_GetError();
        const Size window = GetParam();
        window_ = SDL_CreateWindow("test", 0, 0, static_cast<int>(window.width),
                                   static_cast<int>(window.height), SDL_WINDOW_HIDDEN | SDL_WINDOW_RESIZABLE);
        ASSERT_NE(window_, nullptr) << SDL_GetError();
    }
    void TearDown() override {
        // Also runs after a skipped or failed SetUp, when there may be no window. Leak checks come
        // back last, after the driver has been unloaded.
        if (window_ != nullptr) SDL_DestroyWindow(window_);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        enableLeakChecks();
    }

    SDL_Window* window_ = nullptr;
};

TEST_P(WindowCanvasTest, TheGameDrawsAtItsOwnSizeWhateverTheWindowsSize) {
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createForWindow(window_, kGame);
    ASSERT_TRUE(renderer);
    renderer->beginFrame(kBlue);
    EXPECT_EQ(renderer->getOutputSize(), kGame);
    // Without a texture the quad is filled with the plain colour, so the source rectangle is left
    // empty.
    engine::drawTexturedQuad(*renderer, nullptr, Rect(), kSquare.size,
                             engine::AffineTransform::translation(kSquare.origin.x, kSquare.origin.y), kRed,
                             engine::BlendMode::Alpha);
    engine::RefPtr<engine::Image> picture = renderer->readPixels();
    renderer->endFrame();

    ASSERT_TRUE(picture && picture->isValid());
    EXPECT_EQ(picture->getWidth(), 720);
    EXPECT_EQ(picture->getHeight(), 1280);
    // The square covers x 100 to 199 and y 300 to 399. The probes lie in its middle, just inside
    // its lower left corner, just outside its left and top edges, and near the far corner of the
    // canvas. If the picture were upside down, the square would be at y 880 to 979 and the first
    // probe would show blue.
    EXPECT_EQ(windowPixel(*picture, 150, 350), kRed);
    EXPECT_EQ(windowPixel(*picture, 102, 302), kRed);
    EXPECT_EQ(windowPixel(*picture, 97, 350), kBlue);
    EXPECT_EQ(windowPixel(*picture, 150, 403), kBlue);
    EXPECT_EQ(windowPixel(*picture, 700, 1260), kBlue);
}

// A render target holds premultiplied colour; drawn into the window, whether by a premultiplied blend or
// from a straight copy, a half-transparent pixel in it shows as it would have drawn straight.
TEST_P(WindowCanvasTest, AHalfTransparentRenderTargetBlendsAsItsPixelsWould) {
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createForWindow(window_, kGame);
    ASSERT_TRUE(renderer);
    const engine::RefPtr<engine::Texture> target = engine::Texture::createHeldRenderTarget(200, 100);
    renderer->beginFrame(kBlue);
    renderer->pushTarget(target.get(), true, Color4B{0, 0, 0, 0});
    // Onto the transparent target this leaves premultiplied red, about 128, 0, 0 at alpha 128.
    // Multiplying by alpha again when the target is drawn would darken the red to 64.
    engine::drawTexturedQuad(*renderer, nullptr, Rect(), Size(200, 100), engine::AffineTransform(),
                             Color4B{255, 0, 0, 128}, engine::BlendMode::Alpha);
    renderer->popTarget();
    const Rect whole(0, 0, 200, 100);
    engine::drawTexturedQuad(*renderer, target.get(), whole, whole.size,
                             engine::AffineTransform::translation(100, 300), Color4B{255, 255, 255, 255},
                             engine::BlendMode::Alpha);
    engine::drawTexturedQuad(*renderer, target.get(), whole, whole.size,
                             engine::AffineTransform::translation(100, 600), Color4B{255, 255, 255, 128},
                             engine::BlendMode::Alpha);
    engine::RefPtr<engine::Image> picture = renderer->readPixels();
    renderer->endFrame();

    ASSERT_TRUE(picture && picture->isValid());
    struct Expected {
        int y;
        Color4B colour;
    };
    // The first copy keeps 128 of red and lets 255 - 128 = 127 of blue through. The second is
    // drawn at opacity 128, so its alpha is 128 * 128 / 255, about 64, which leaves 191 of blue.
    // The tolerance of 2 allows for rounding in the two blends.
    for (const Expected& e : {Expected{350, {128, 0, 127, 255}}, Expected{650, {64, 0, 191, 255}}}) {
        const Color4B shown = windowPixel(*picture, 200, e.y);
        EXPECT_NEAR(shown.r, e.colour.r, 2) << "at y " << e.y;
        EXPECT_EQ(shown.g, 0) << "at y " << e.y;
        EXPECT_NEAR(shown.b, e.colour.b, 2) << "at y " << e.y;
    }
}

// Makes a square picture with side pixels to an edge and fills the columns and rows from from up
// to, but not including, to. The rest stays as initEmpty leaves it. The colour is stored straight,
// not multiplied by its alpha.
engine::RefPtr<engine::Texture> squareTexture(int side, int from, int to, Color4B colour) {
    const engine::RefPtr<engine::Image> image = engine::Image::createHeld();
    image->initEmpty(side, side);
    for (int y = from; y < to; ++y) {
        for (int x = from; x < to; ++x) {
            unsigned char* p = image->getData() + (y * side + x) * 4;
            p[0] = colour.r, p[1] = colour.g, p[2] = colour.b, p[3] = colour.a;
        }
    }
    return engine::Texture::createHeldWithImage(*image);
}

// The window fills only what can show of a picture and copies an opaque one unblended: what shows is what
// blending the whole pictures would show.
TEST_P(WindowCanvasTest, MarginsAndOpaquePicturesShowAsBlendingThemWhole) {
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createForWindow(window_, kGame);
    ASSERT_TRUE(renderer);
    constexpr Color4B kGreen{0, 255, 0, 255};
    const engine::RefPtr<engine::Texture> framed = squareTexture(100, 30, 70, kGreen);
    const engine::RefPtr<engine::Texture> opaque = squareTexture(50, 0, 50, kRed);
    renderer->beginFrame(kBlue);
    // The scaling is applied before the translation, so x and y are where the picture's lower left
    // corner lands at any scale.
    const auto draw = [&renderer](engine::Texture* texture, float side, float x, float y, float scale,
                                  unsigned char opacity) {
        engine::drawTexturedQuad(
            *renderer, texture, Rect(0, 0, side, side), Size(side, side),
            engine::AffineTransform::translation(x, y).after(engine::AffineTransform::scaling(scale, scale)),
            Color4B{255, 255, 255, opacity}, engine::BlendMode::Alpha);
    };
    // At twice its size the picture covers x 100 to 299 and y 300 to 499, with green only from 160
    // to 239 and from 360 to 439. The probes at 110, 310 and 290, 490 therefore fall in its margin
    // and must show the background.
    draw(framed.get(), 100, 100, 300, 2, 255);
    draw(opaque.get(), 50, 400, 300, 1, 255);
    // The same opaque picture at reduced opacity must be blended after all: a plain copy would
    // show full red instead of half red and half blue.
    draw(opaque.get(), 50, 400, 600, 1, 128);
    engine::RefPtr<engine::Image> picture = renderer->readPixels();
    renderer->endFrame();

    ASSERT_TRUE(picture && picture->isValid());
    EXPECT_EQ(windowPixel(*picture, 200, 400), kGreen);
    EXPECT_EQ(windowPixel(*picture, 110, 310), kBlue);
    EXPECT_EQ(windowPixel(*picture, 290, 490), kBlue);
    EXPECT_EQ(windowPixel(*picture, 425, 325), kRed);
    const Color4B half = windowPixel(*picture, 425, 625);
    EXPECT_NEAR(half.r, 128, 2);
    EXPECT_NEAR(half.b, 127, 2);
}

// The popups' dimming sheet is black at 153 of 255 everywhere: drawn at full opacity it darkens what is under
// it and does not replace it, though no pixel of it is transparent.
TEST_P(WindowCanvasTest, APartlyTransparentPictureBlendsAtFullOpacity) {
    std::unique_ptr<engine::SdlRenderer> renderer = engine::SdlRenderer::createForWindow(window_, kGame);
    ASSERT_TRUE(renderer);
    constexpr int kSide = 10;
    const engine::RefPtr<engine::Texture> sheet = squareTexture(kSide, 0, kSide, Color4B{0, 0, 0, 153});
    renderer->beginFrame(kBlue);
    // The 10-pixel sheet is scaled by 20 and covers x 100 to 299 and y 300 to 499. Blue keeps 255
    // - 153 = 102 under it; an unblended copy would leave 0. The window itself stays opaque, and a
    // point beside the sheet keeps its full blue.
    engine::drawTexturedQuad(
        *renderer, sheet.get(), Rect(0, 0, kSide, kSide), Size(kSide, kSide),
        engine::AffineTransform::translation(100, 300).after(engine::AffineTransform::scaling(20, 20)),
        Color4B{255, 255, 255, 255}, engine::BlendMode::Alpha);
    engine::RefPtr<engine::Image> picture = renderer->readPixels();
    renderer->endFrame();

    ASSERT_TRUE(picture && picture->isValid());
    const Color4B dimmed = windowPixel(*picture, 200, 400);
    EXPECT_EQ(dimmed.r, 0);
    EXPECT_EQ(dimmed.g, 0);
    EXPECT_NEAR(dimmed.b, 102, 2) << "blue at 102 of 255 shows through";
    EXPECT_EQ(dimmed.a, 255);
    EXPECT_EQ(windowPixel(*picture, 350, 400), kBlue);
}

// The sizes are the game's own, a smaller one, a landscape one of another shape, and exactly
// double.
INSTANTIATE_TEST_SUITE_P(Windows, WindowCanvasTest,
                         ::testing::Values(Size(720, 1280), Size(549, 976), Size(1920, 1080),
                                           Size(1440, 2560)),
                         [](const ::testing::TestParamInfo<Size>& info) {
                             // Test names may not contain a dot, so the sizes are cast to whole
                             // numbers, giving names such as 720x1280.
                             return std::to_string(static_cast<int>(info.param.width)) + "x" +
                                    std::to_string(static_cast<int>(info.param.height));
                         });

}  // namespace
