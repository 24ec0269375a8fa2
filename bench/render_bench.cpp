// One software-rendered portrait frame (two full-window pictures and 100 turned sprites) beside a plain
// loop that clears the frame and alpha-blends the same pictures, tinted, over the same pixel area.
// Then a frame of a fade, as the loading cover's: a full-window picture over another at an opacity that
// changes every frame, beside the plain loop blending the same two at that opacity.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/plain_blend.h"
#include "bench/ratio_main.h"
#include "engine/render/image.h"
#include "engine/render/quad.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"

namespace {

constexpr int kFrameWidthPixels = 720;
constexpr int kFrameHeightPixels = 1280;
constexpr int kSpriteCount = 100;
constexpr int kSpriteSidePixels = 96;
// Three different channel factors, so tinting changes green and blue: a picture's 160 in blue
// becomes 160 * 210 / 255 = 131. The tint's alpha of 255 leaves the picture's own alpha as it is.
constexpr engine::Color4B kTint{255, 230, 210, 255};
constexpr char kFrameName[] = "BM_SoftwareFrame";
constexpr char kBaselineName[] = "BM_PlainBlendLoop";
constexpr char kFadeName[] = "BM_FadingPictureFrame";
constexpr char kFadeBaselineName[] = "BM_PlainFadingBlendLoop";
constexpr engine::Color4B kPlain{255, 255, 255, 255};
constexpr int kFadeSteps = 30;  // frames of a half-second fade

// The fade's opacity at a frame, rising and starting again.
engine::Color4B fadeAt(int frame) {
    // Steps run from 1 to 30 and are divided by 31, so the opacity stays strictly between clear
    // and opaque: frame 0 gives 255 / 31 = 8, frame 29 gives 7650 / 31 = 246, and frame 30 is back
    // at 8.
    const int step = frame % kFadeSteps + 1;
    return {255, 255, 255, static_cast<unsigned char>(step * 255 / (kFadeSteps + 1))};
}

using engine::RefPtr;
using engine::Texture;

// A picture with a gradient and soft alpha, so that blending does real work.
RefPtr<Texture> makePicture(int width, int height, unsigned char alpha) {
    const engine::RefPtr<engine::Image> image = engine::Image::createHeld();
    image->initEmpty(width, height);
    unsigned char* p = image->getData();
    // The same formula and byte order as PlainPicture::gradient. Change both together, or the two
    // sides of a ratio blend different pictures.
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            *p++ = static_cast<unsigned char>(x * 255 / width);
            *p++ = static_cast<unsigned char>(y * 255 / height);
            *p++ = 160;
            *p++ = alpha;
        }
    }
    return Texture::createHeldWithImage(*image);
}

// Places depend on the index alone, so each frame draws the same scene. Index 10 is turned 370 %
// 360 = 10 degrees and centred at (710, 30), so part of it hangs over the window's edge.
engine::AffineTransform spriteTransform(int index) {
    const float radians = engine::degreesToRadians(static_cast<float>(index * 37 % 360));
    const float x = static_cast<float>(index * 71 % kFrameWidthPixels);
    const float y = static_cast<float>(index * 131 % kFrameHeightPixels);
    // A pure rotation: it keeps the sprite's area at 96 * 96 pixels, which lets the plain loop
    // stand in with unturned squares.
    const engine::AffineTransform turn{
        std::cos(radians), std::sin(radians), -std::sin(radians), std::cos(radians), 0, 0};
    const float half = kSpriteSidePixels / 2.0f;
    // Read from the last transform to the first: the sprite's middle goes to the origin, is turned
    // there, then moves to (x, y). Without the first shift it would swing around its corner.
    return engine::AffineTransform::translation(x, y).after(turn).after(
        engine::AffineTransform::translation(-half, -half));
}

void drawWhole(engine::Renderer& renderer, Texture* texture, const engine::AffineTransform& nodeToWorld,
               engine::Color4B colour = kTint) {
    const engine::Size size = texture->getContentSize();
    engine::drawTexturedQuad(renderer, texture, engine::Rect(engine::Vec2(), size), size, nodeToWorld, colour,
                             engine::BlendMode::Alpha);
}

// Pictures and renderer are made before the loop and stay out of the timing. The 100 sprites cover
// 100 * 96 * 96 = 921600 pixels before clipping, exactly one more window beside the two full
// pictures.
void BM_SoftwareFrame(benchmark::State& state) {
    auto renderer = engine::SdlRenderer::createHeadless(kFrameWidthPixels, kFrameHeightPixels);
    const RefPtr<Texture> background = makePicture(kFrameWidthPixels, kFrameHeightPixels, 255);
    const RefPtr<Texture> overlay = makePicture(kFrameWidthPixels, kFrameHeightPixels, 128);
    const RefPtr<Texture> sprite = makePicture(kSpriteSidePixels, kSpriteSidePixels, 200);
    for (auto _ : state) {
        renderer->beginFrame({0, 0, 0, 255});
        drawWhole(*renderer, background.get(), engine::AffineTransform::identity());
        drawWhole(*renderer, overlay.get(), engine::AffineTransform::identity());
        for (int i = 0; i < kSpriteCount; ++i) drawWhole(*renderer, sprite.get(), spriteTransform(i));
        renderer->endFrame();  // finishes the queued drawing inside the timed loop
    }
}
// The registered name must equal kFrameName: printRatio looks times up by name and prints nothing
// when one is not found.
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond);

void BM_PlainBlendLoop(benchmark::State& state) {
    using bench::PlainPicture;
    const PlainPicture background = PlainPicture::gradient(kFrameWidthPixels, kFrameHeightPixels, 255);
    const PlainPicture overlay = PlainPicture::gradient(kFrameWidthPixels, kFrameHeightPixels, 128);
    const PlainPicture sprite = PlainPicture::gradient(kSpriteSidePixels, kSpriteSidePixels, 200);
    // The gradient only sizes the buffer; each iteration clears it before blending.
    PlainPicture frame = PlainPicture::gradient(kFrameWidthPixels, kFrameHeightPixels, 255);
    for (auto _ : state) {
        frame.clearToOpaqueBlack();
        bench::blendOver(background, 0, 0, kTint, frame);
        bench::blendOver(overlay, 0, 0, kTint, frame);
        // Each sprite square centred where the turned sprite is: the same number of pixels, not turned.
        for (int i = 0; i < kSpriteCount; ++i) {
            const int x = i * 71 % kFrameWidthPixels;
            // blendOver counts rows from the top, so the sprite's height is flipped: index 10, at
            // 30 in spriteTransform, lands on row 1250.
            const int y = kFrameHeightPixels - i * 131 % kFrameHeightPixels;
            // Corners may lie outside the frame, as blendOver cuts to it. Sprite 0 is centred at
            // (0, 1280), so its corner is (-48, 1232) and 48 by 48 pixels of it are blended.
            bench::blendOver(sprite, x - kSpriteSidePixels / 2, y - kSpriteSidePixels / 2, kTint, frame);
        }
        // Nothing reads the finished frame, so these two calls keep the compiler from dropping the
        // blending as dead work.
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainBlendLoop)->Unit(benchmark::kMillisecond);

// Both pictures are opaque, so the cover's transparency comes from fadeAt alone. The counter runs
// on across iterations, spreading the timing over the fade's opacities.
void BM_FadingPictureFrame(benchmark::State& state) {
    auto renderer = engine::SdlRenderer::createHeadless(kFrameWidthPixels, kFrameHeightPixels);
    const RefPtr<Texture> ground = makePicture(kFrameWidthPixels, kFrameHeightPixels, 255);
    const RefPtr<Texture> cover = makePicture(kFrameWidthPixels, kFrameHeightPixels, 255);
    int frame = 0;
    for (auto _ : state) {
        renderer->beginFrame({0, 0, 0, 255});
        drawWhole(*renderer, ground.get(), engine::AffineTransform::identity(), kPlain);
        drawWhole(*renderer, cover.get(), engine::AffineTransform::identity(), fadeAt(frame++));
        renderer->endFrame();
    }
}
BENCHMARK(BM_FadingPictureFrame)->Unit(benchmark::kMillisecond);

void BM_PlainFadingBlendLoop(benchmark::State& state) {
    using bench::PlainPicture;
    const PlainPicture ground = PlainPicture::gradient(kFrameWidthPixels, kFrameHeightPixels, 255);
    const PlainPicture cover = PlainPicture::gradient(kFrameWidthPixels, kFrameHeightPixels, 255);
    PlainPicture shown = PlainPicture::gradient(kFrameWidthPixels, kFrameHeightPixels, 255);
    int frame = 0;
    for (auto _ : state) {
        shown.clearToOpaqueBlack();
        bench::blendOver(ground, 0, 0, kPlain, shown);
        // At frame 14 the opacity is 15 * 255 / 31 = 123, so each channel takes 123 parts of the
        // cover and 132 of the ground.
        bench::blendOver(cover, 0, 0, fadeAt(frame++), shown);
        benchmark::DoNotOptimize(shown.pixels.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainFadingBlendLoop)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // In each pair the engine's benchmark comes first and its plain loop second; 2.00 x means the
    // engine took twice as long. Swapping them would invert the figure.
    return bench::runWithRatios(
        argc, argv,
        {{kFrameName, kBaselineName, "software frame / plain blend loop over the same pixels"},
         {kFadeName, kFadeBaselineName, "fading picture frame / plain blend loop at its opacity"}});
}
