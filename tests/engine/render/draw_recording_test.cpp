/*
 * Checks that a DrawRecording is a faithful replacement for drawing directly, and that comparing
 * two recordings tells whether a redraw would look the same. The first test draws one scene
 * straight into a headless renderer and once through a recording, then compares the pixels. The
 * second records pairs of drawings and asks drawsSameAs about each pair. Both work because a
 * recording is itself a Renderer, so the same drawing function can be pointed at either.
 */
#include "engine/render/draw_recording.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/quad.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"

namespace {

using engine::AffineTransform;
using engine::BlendMode;
using engine::Color4B;
using engine::DrawRecording;
using engine::Rect;
using engine::Size;

constexpr int kSide = 64;
const Size kOutput(kSide, kSide);
constexpr Color4B kWhite{255, 255, 255, 255};

// Fills a 4 by 4 picture, 64 bytes at four a pixel, with one colour. The pointer moves a whole
// pixel at a time, so it meets the end exactly.
engine::RefPtr<engine::Texture> solidTexture(Color4B color) {
    const engine::RefPtr<engine::Image> image = engine::Image::createHeld();
    image->initEmpty(4, 4);
    for (unsigned char* p = image->getData(); p != image->getData() + image->getDataLen(); p += 4) {
        p[0] = color.r, p[1] = color.g, p[2] = color.b, p[3] = color.a;
    }
    return engine::Texture::createHeldWithImage(*image);
}

// Stretches the 4 by 4 source over a 16 by 16 square at height 8. A null texture is allowed and
// draws the tint alone.
void drawSquare(engine::Renderer& renderer, engine::Texture* texture, float x, Color4B tint) {
    engine::drawTexturedQuad(renderer, texture, Rect(0, 0, 4, 4), Size(16, 16),
                             AffineTransform::translation(x, 8), tint, BlendMode::Alpha);
}

TEST(DrawRecordingTest, PlayingDrawsWhatDrawingStraightWould) {
    // An alpha of 160 makes the result depend on blending with the background, not just on the
    // texture's colour.
    const engine::RefPtr<engine::Texture> red = solidTexture({255, 0, 0, 160});
    const auto drawScene = [&red](engine::Renderer& renderer) {
        drawSquare(renderer, red.get(), 4, kWhite);
        renderer.pushClipRect(Rect(0, 0, 30, 64));
        // The square reaches from x 20 to 36 and the clip ends at 30, so a recording that lost the
        // clip would show six more columns of blue.
        drawSquare(renderer, nullptr, 20, {0, 0, 255, 255});
        renderer.popClipRect();
    };
    const auto straight = engine::SdlRenderer::createHeadless(kSide, kSide);
    straight->beginFrame({0, 0, 0, 255});
    drawScene(*straight);
    const engine::RefPtr<engine::Image> expected = straight->readPixels();

    DrawRecording recording(kOutput);
    drawScene(recording);
    const auto played = engine::SdlRenderer::createHeadless(kSide, kSide);
    // The frame has to start from the same colour as the straight one, since the red square blends
    // with it.
    played->beginFrame({0, 0, 0, 255});
    recording.playInto(*played);
    const engine::RefPtr<engine::Image> actual = played->readPixels();

    // The lengths must match first, because std::equal reads as many bytes from the second picture
    // as the first one has.
    ASSERT_EQ(actual->getDataLen(), expected->getDataLen());
    EXPECT_TRUE(std::equal(actual->getData(), actual->getData() + actual->getDataLen(), expected->getData()));
}

TEST(DrawRecordingTest, TwoDrawingsAreTheSameOnlyWhenEveryCallAndPixelSourceIs) {
    const engine::RefPtr<engine::Texture> red = solidTexture({255, 0, 0, 255});
    const engine::RefPtr<engine::Texture> green = solidTexture({0, 255, 0, 255});
    const engine::RefPtr<engine::Texture> target = engine::Texture::createHeldRenderTarget(8, 8);
    const engine::RefPtr<engine::Image> repainted = engine::Image::createHeld();
    repainted->initEmpty(4, 4);
    struct Case {
        std::string what;
        std::function<void(engine::Renderer&)> later;
        bool same;
    };
    const auto first = [&](engine::Renderer& r) { drawSquare(r, red.get(), 4, kWhite); };
    const std::vector<Case> cases = {
        {"the same square", first, true},
        {"moved by a pixel", [&](engine::Renderer& r) { drawSquare(r, red.get(), 5, kWhite); }, false},
        {"tinted",
         [&](engine::Renderer& r) {
             // One step of alpha, 254 against 255, is enough to make the drawings differ.
             drawSquare(r, red.get(), 4, {255, 255, 255, 254});
         },
         false},
        {"another texture", [&](engine::Renderer& r) { drawSquare(r, green.get(), 4, kWhite); }, false},
        {"a second call", [&](engine::Renderer& r) { first(r), first(r); }, false},
        {"clipped",
         [&](engine::Renderer& r) {
             r.pushClipRect(Rect(0, 0, 8, 8));
             first(r);
             r.popClipRect();
         },
         false},
        {"its texture repainted",
         [&](engine::Renderer& r) {
             // The repaint runs after the first recording was made and keeps the same texture
             // object. Comparing pointers alone would call the drawings equal. The texture stays
             // repainted afterwards, which does not disturb later cases, as each records its own
             // first drawing.
             red->updateWithImage(*repainted, Rect(0, 0, 1, 1));
             first(r);
         },
         false},
        {"from a render target", [&](engine::Renderer& r) { drawSquare(r, target.get(), 4, kWhite); }, false},
    };
    for (const Case& c : cases) {
        DrawRecording before(kOutput);
        first(before);
        DrawRecording after(kOutput);
        c.later(after);
        EXPECT_EQ(after.drawsSameAs(before), c.same) << c.what;
    }
    // Here even identical calls must count as different: the target's contents may have changed
    // between them without the recording knowing.
    DrawRecording fromTarget(kOutput);
    drawSquare(fromTarget, target.get(), 4, kWhite);
    DrawRecording again(kOutput);
    drawSquare(again, target.get(), 4, kWhite);
    EXPECT_FALSE(again.drawsSameAs(fromTarget)) << "a render target's pixels are not followed";
    // The same square on a 64 by 32 output instead of 64 by 64 must not count as the same drawing.
    DrawRecording elsewhere(Size(kSide, kSide / 2));
    first(elsewhere);
    DrawRecording here(kOutput);
    first(here);
    EXPECT_FALSE(here.drawsSameAs(elsewhere)) << "another output size";
}

}  // namespace
