/*
 * Covers what a Texture keeps about its pixels and how that reaches a renderer. Most tests paint a
 * small Image, make a texture from it, update all or part of it, and then inspect the bytes, the
 * dirty rectangle, the visible area or the upload counters. Two tests draw through headless
 * renderers to see when device copies are made, updated and released. Ownership matters
 * throughout: held textures go with their last RefPtr, while pooled ones wait for the autorelease
 * pool to drain.
 */
#include "engine/render/texture.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <type_traits>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/render/image.h"
#include "engine/render/quad.h"
#include "engine/render/sdl_renderer.h"
#include "tests/support/log_capture.h"

namespace {

using Pieces = std::vector<std::string>;

using engine::Image;
using engine::PixelRect;
using engine::RefPtr;
using engine::Texture;

constexpr int kSide = 4;

// A kSide x kSide image where every byte of pixel i is the value i * step.
void paint(Image& image, unsigned char step) {
    image.initEmpty(kSide, kSide);
    for (std::size_t i = 0; i < image.getDataLen(); ++i) {
        // Integer division gives the four bytes of a pixel one value: with step 2, bytes 20 to 23
        // belong to pixel 5 and all become 10. The largest value used is 15 * 3 = 45, well within
        // a byte.
        image.getData()[i] = static_cast<unsigned char>(i / Image::kBytesPerPixel * step);
    }
}

// Held by the RefPtr alone, so that dropping it destroys the texture at once.
RefPtr<Texture> textureOf(const Image& image) {
    return Texture::createHeldWithImage(image);
}

unsigned char byteAt(const Texture& texture, int x, int y) {
    // One byte stands for the whole pixel, because paint gives all four the same value. The row
    // length is kSide, so this is for textures that wide.
    return texture.getPixels()[(y * kSide + x) * 4];
}

TEST(TextureTest, PicturesAreMadeOnlyByTheirFactoriesAndHeldOnesGoWithTheirHolder) {
    // Checked at compile time. Without a public destructor, neither type can live on the stack or
    // be deleted directly, so lifetime goes through reference counts.
    static_assert(!std::is_default_constructible_v<Image> && !std::is_destructible_v<Image>);
    static_assert(!std::is_default_constructible_v<Texture> && !std::is_destructible_v<Texture>);
    engine::AutoreleasePool& pool = engine::AutoreleasePool::getInstance();
    // Other code may have left objects in the shared pool, so the size is compared with this
    // starting point instead of zero.
    const std::size_t queued = pool.size();
    const RefPtr<Image> image = Image::createHeld();
    paint(*image, 1);
    const RefPtr<Texture> texture = Texture::createHeldWithImage(*image);
    EXPECT_EQ(image->getReferenceCount(), 1);
    EXPECT_EQ(texture->getReferenceCount(), 1);
    EXPECT_EQ(pool.size(), queued);
    Texture* pooled = Texture::createWithImage(*image);
    EXPECT_TRUE(pool.contains(pooled));
    // The single reference is the pool's, so the drain below ends the texture and the plain
    // pointer must not be used after it.
    EXPECT_EQ(pooled->getReferenceCount(), 1);
    pool.drain();
}

TEST(TextureTest, PartialUpdateCopiesOnlyTheRectangleAndMarksItDirty) {
    const RefPtr<Image> before = Image::createHeld();
    paint(*before, 1);
    const RefPtr<Texture> texture = Texture::createHeldWithImage(*before);
    ASSERT_TRUE(texture);
    EXPECT_EQ(texture->getContentSize(), engine::Size(kSide, kSide));
    // A new texture is dirty all over. Taking the rectangle also clears it, so the later check
    // sees the partial update alone.
    EXPECT_EQ(texture->takeDirtyRect(), (PixelRect{0, 0, kSide, kSide}));

    const RefPtr<Image> after = Image::createHeld();
    paint(*after, 2);
    // Fractional edges take every pixel they touch: x 1..3, y 2..3.
    ASSERT_TRUE(texture->updateWithImage(*after, engine::Rect(1.5f, 2, 1.2f, 1)));
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            // The left edge 1.5 goes down to 1 and the right edge 1.5 + 1.2 = 2.7 goes up to 3,
            // which gives columns 1 and 2 of row 2.
            const bool inside = x >= 1 && x < 3 && y == 2;
            // Pixel 9, at (1, 2), turns from 9 to 18, while pixel 11 beside the rectangle keeps
            // its 11.
            EXPECT_EQ(byteAt(*texture, x, y), (y * kSide + x) * (inside ? 2 : 1)) << x << "," << y;
        }
    }
    EXPECT_EQ(texture->takeDirtyRect(), (PixelRect{1, 2, 2, 1}));
    // Nothing has changed since the last take, so nothing is left to upload.
    EXPECT_TRUE(texture->takeDirtyRect().isEmpty());
}

TEST(TextureTest, PartialUpdateRefusesAnImageOfAnotherSize) {
    testing_support::LogCapture log;
    const RefPtr<Image> small = Image::createHeld();
    paint(*small, 1);
    const RefPtr<Image> large = Image::createHeld();
    ASSERT_TRUE(large->initEmpty(kSide + 1, kSide));
    const RefPtr<Texture> texture = Texture::createHeldWithImage(*small);
    ASSERT_TRUE(texture);
    // A partial update reads the rectangle at the same coordinates in both pictures, so it needs
    // their sizes to match even though this rectangle fits in either.
    EXPECT_FALSE(texture->updateWithImage(*large, engine::Rect(0, 0, 1, 1)));
    EXPECT_TRUE(log.containsAll(Pieces{"TEXTURE", "4 x 4", "5 x 4"}));
    EXPECT_EQ(byteAt(*texture, 0, 0), 0);
    // A whole update takes the new size.
    ASSERT_TRUE(texture->updateWithImage(*large));
    EXPECT_EQ(texture->getPixelsWide(), kSide + 1);
}

TEST(TextureTest, RendererUploadsTheWholeTextureOnceThenOnlyChangedRectangles) {
    auto renderer = engine::SdlRenderer::createHeadless(8, 8);
    ASSERT_NE(renderer, nullptr);
    const RefPtr<Image> image = Image::createHeld();
    paint(*image, 1);
    RefPtr<Texture> texture = textureOf(*image);
    EXPECT_EQ(texture->getUploadedBytes(), 0u);  // no renderer needed until drawn

    const auto draw = [&] {
        engine::drawTexturedQuad(*renderer, texture.get(), engine::Rect(0, 0, kSide, kSide),
                                 engine::Size(kSide, kSide), engine::AffineTransform::identity(),
                                 engine::Color4B{}, engine::BlendMode::Alpha);
    };
    renderer->beginFrame({0, 0, 0, 255});
    draw();
    // Drawing again with unchanged pixels reuses the device copy, so the count below is still one.
    draw();
    EXPECT_EQ(texture->getUploadCount(), 1u);
    // The first upload sends all 4 * 4 pixels at 4 bytes each, 64 bytes.
    EXPECT_EQ(texture->getUploadedBytes(), static_cast<std::size_t>(kSide * kSide * 4));

    // The whole image is repainted, yet the texture takes just the 2 x 1 rectangle handed to the
    // update.
    paint(*image, 3);
    texture->updateWithImage(*image, engine::Rect(0, 1, 2, 1));
    draw();
    EXPECT_EQ(texture->getUploadCount(), 2u);
    // The total accumulates: 64 bytes from the first upload and 2 * 4 = 8 from the changed
    // rectangle make 72.
    EXPECT_EQ(texture->getUploadedBytes(), static_cast<std::size_t>(kSide * kSide * 4 + 2 * 4));
}

TEST(TextureTest, DeviceCopiesSurviveEitherSideGoingFirst) {
    const RefPtr<Image> image = Image::createHeld();
    paint(*image, 1);
    auto first = engine::SdlRenderer::createHeadless(8, 8);
    RefPtr<Texture> kept = textureOf(*image);
    // Made from the same image, but a texture of its own with its own device copy, hence the count
    // of two below.
    RefPtr<Texture> dropped = textureOf(*image);
    const auto draw = [](engine::SdlRenderer& renderer, Texture* texture) {
        engine::drawTexturedQuad(renderer, texture, engine::Rect(0, 0, kSide, kSide),
                                 engine::Size(kSide, kSide), engine::AffineTransform::identity(),
                                 engine::Color4B{}, engine::BlendMode::Alpha);
    };
    draw(*first, kept.get());
    draw(*first, dropped.get());
    EXPECT_EQ(first->getDeviceCopyCount(), 2u);
    // This was the last reference, so the texture is destroyed and the renderer's copy goes with
    // it.
    dropped.reset();
    EXPECT_EQ(first->getDeviceCopyCount(), 1u);

    // A second renderer takes the copy over; the first lets its own go.
    auto second = engine::SdlRenderer::createHeadless(8, 8);
    draw(*second, kept.get());
    EXPECT_EQ(first->getDeviceCopyCount(), 0u);
    EXPECT_EQ(kept->getDeviceOwner(), second.get());
    second.reset();
    // A renderer that goes first clears itself as owner, so the texture is not left pointing at a
    // destroyed renderer.
    EXPECT_EQ(kept->getDeviceOwner(), nullptr);
    draw(*first, kept.get());
    // One upload for each change of renderer: to the first, to the second, and back to the first,
    // whose earlier copy had been given up.
    EXPECT_EQ(kept->getUploadCount(), 3u);
}

TEST(TextureTest, RenderTargetsHaveNoPixelsAndTakeNoImages) {
    testing_support::LogCapture log;
    // The factory leaves a reference with the pool and the RefPtr adds its own; the drain at the
    // end releases the pool's share.
    RefPtr<Texture> target(Texture::createRenderTarget(5, 3));
    ASSERT_TRUE(target);
    EXPECT_TRUE(target->isRenderTarget());
    EXPECT_EQ(target->getContentSize(), engine::Size(5, 3));
    EXPECT_EQ(target->getPixels(), nullptr);
    const RefPtr<Image> image = Image::createHeld();
    paint(*image, 1);
    EXPECT_FALSE(target->updateWithImage(*image));
    EXPECT_EQ(Texture::createRenderTarget(0, 3), nullptr);
    // This image was created but given no size or pixels, so there is nothing to make a texture
    // from.
    EXPECT_EQ(Texture::createWithImage(*Image::createHeld()), nullptr);
    // One log line for each of the three refusals: the image offered to a target, the target with
    // no width, and the empty image.
    EXPECT_EQ(log.problemCount(), 3);
    engine::AutoreleasePool::getInstance().drain();
}

// What of a texture can show follows its pixels: a partial update that paints grows it, one that clears
// keeps it (larger than needed, never too small), and opacity holds only while every pixel is opaque.
TEST(TextureTest, TheVisibleAreaAndOpacityFollowThePixels) {
    const RefPtr<Image> image = Image::createHeld();
    image->initEmpty(kSide, kSide);
    const auto setAlpha = [&image](int x, int y, unsigned char alpha) {
        image->getData()[(y * kSide + x) * Image::kBytesPerPixel + 3] = alpha;
    };
    setAlpha(1, 1, 255);
    const RefPtr<Texture> texture = textureOf(*image);
    EXPECT_EQ(texture->getVisibleArea(), (PixelRect{1, 1, 1, 1}));
    EXPECT_FALSE(texture->isOpaque());
    setAlpha(3, 2, 40);
    ASSERT_TRUE(texture->updateWithImage(*image, engine::Rect(3, 2, 1, 1)));
    // The old area at (1, 1) is joined with the new pixel at (3, 2): columns 1 to 3 and rows 1 to
    // 2, so {1, 1, 3, 2}. An alpha of 40 counts as visible.
    EXPECT_EQ(texture->getVisibleArea(), (PixelRect{1, 1, 3, 2}));
    setAlpha(1, 1, 0);
    ASSERT_TRUE(texture->updateWithImage(*image, engine::Rect(1, 1, 1, 1)));
    EXPECT_EQ(texture->getVisibleArea(), (PixelRect{1, 1, 3, 2}));
    ASSERT_TRUE(texture->updateWithImage(*image));
    // A whole update measures the area afresh, so the cleared pixel at (1, 1) drops out and (3, 2)
    // alone remains.
    EXPECT_EQ(texture->getVisibleArea(), (PixelRect{3, 2, 1, 1}));

    std::fill(image->getData(), image->getData() + image->getDataLen(), 255);
    ASSERT_TRUE(texture->updateWithImage(*image));
    EXPECT_TRUE(texture->isOpaque());
    // One step below full alpha in a single pixel is enough to end opacity, even when it arrives
    // by a partial update.
    setAlpha(0, 3, 254);
    ASSERT_TRUE(texture->updateWithImage(*image, engine::Rect(0, 3, 1, 1)));
    EXPECT_FALSE(texture->isOpaque());

    const RefPtr<Texture> target = Texture::createHeldRenderTarget(kSide, kSide);
    // A target has no pixels in memory to examine, so it reports the widest area and no opacity,
    // which keeps drawing from leaving anything out.
    EXPECT_EQ(target->getVisibleArea(), (PixelRect{0, 0, kSide, kSide}));
    EXPECT_FALSE(target->isOpaque());
}

}  // namespace
