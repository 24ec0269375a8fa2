/*
 * Checks which names share a cached texture, which textures the cache lets go, and when a texture
 * drops or reloads its own pixels. The fixture resolves bare names against the test pictures and
 * empties the process-wide cache after a test, so counts start from zero. The drawing tests run a
 * texture through drawAtCorner, which makes a headless renderer take its device copy, and topRow
 * then reads back what was shown. A null getPixels means that the texture has let its own copy go.
 */
#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/base/color.h"
#include "engine/io/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/quad.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::TextureCache;

const std::string kDataDir = BRIMLOWE_TEST_DATA_DIR "/render/";

class TextureCacheTest : public testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance().setResourceRoot(kDataDir); }
    // Both objects are singletons that outlive the fixture: without these resets the next test
    // would find this one's textures and resource root.
    void TearDown() override {
        cache.reset();
        engine::FileUtils::getInstance().reset();
    }

    TextureCache& cache = TextureCache::getInstance();
};

// A bare name and its full path reach the same entry, for adding as for looking up. Four addImage
// calls name two files, so the count is 2.
TEST_F(TextureCacheTest, OneFileGivesOneTextureWhateverNameReachesIt) {
    engine::Texture* byName = cache.addImage("rgba_3x2.png");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->getContentSize(), engine::Size(3, 2));
    EXPECT_EQ(cache.addImage("rgba_3x2.png"), byName);
    EXPECT_EQ(cache.addImage(kDataDir + "rgba_3x2.png"), byName);
    EXPECT_EQ(cache.getTextureForKey("rgba_3x2.png"), byName);
    EXPECT_NE(cache.addImage("rgb_3x2.png"), byName);
    EXPECT_EQ(cache.getTextureCount(), 2u);
}

TEST_F(TextureCacheTest, MissingOrUndecodablePicturesGiveNullAndALogLine) {
    for (const char* name : {"no_such_picture.png", "not_a_picture.png"}) {
        SCOPED_TRACE(name);
        testing_support::LogCapture log;
        EXPECT_EQ(cache.addImage(name), nullptr);
        EXPECT_EQ(log.problemCount(), 1);
        // The bracket ties the match to a name that ends the bracketed part of the log line,
        // whether or not a folder stands before it.
        EXPECT_TRUE(log.contains(std::string(name) + "]"));
    }
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_EQ(cache.getTextureForKey("no_such_picture.png"), nullptr);
}

TEST_F(TextureCacheTest, RemoveUnusedTexturesKeepsOnlyTheHeldOnes) {
    engine::RefPtr<engine::Texture> held = cache.addImage("rgb_3x2.png");
    cache.addImage("rgba_3x2.png");
    const engine::RefPtr<engine::Image> image = engine::Image::createHeld();
    ASSERT_TRUE(image->initEmpty(2, 2));
    engine::Texture* fromImage = cache.addImage(*image, "made in memory");
    ASSERT_NE(fromImage, nullptr);
    EXPECT_EQ(cache.addImage(*image, "made in memory"), fromImage);

    // Three entries go in and one stays: held is a reference beside the cache's own, while the
    // other two textures have no holder outside the cache. fromImage may dangle from here on, so
    // the checks below go by key.
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(cache.getTextureForKey("rgb_3x2.png"), held.get());
    EXPECT_EQ(cache.getTextureForKey("rgba_3x2.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("made in memory"), nullptr);

    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_EQ(held->getReferenceCount(), 1);  // the holder keeps its texture
}

// Draws the texture's whole picture at the output's top-left corner, one pixel a pixel.
void drawAtCorner(engine::SdlRenderer& renderer, engine::Texture* texture) {
    const engine::Size size = texture->getContentSize();
    // Positions count upwards from the bottom, so the offset is output height minus picture
    // height: a 3 x 2 picture goes to y 0 in a 3 x 2 output and to y 2 in a 6 x 4 one.
    const float top = renderer.getOutputSize().height;
    renderer.beginFrame({0, 0, 0, 0});
    engine::drawTexturedQuad(renderer, texture, engine::Rect(engine::Vec2(), size), size,
                             engine::AffineTransform::translation(0, top - size.height),
                             engine::Color4B{255, 255, 255, 255}, engine::BlendMode::Alpha);
    renderer.endFrame();
}

// Copies the first pixels * 4 bytes, 12 for three RGBA pixels, since the image goes away on
// return. A count above the output's width would run on past the row.
std::vector<unsigned char> topRow(engine::SdlRenderer& renderer, int pixels) {
    const engine::RefPtr<engine::Image> shown = renderer.readPixels();
    return std::vector<unsigned char>(shown->getData(), shown->getData() + pixels * 4);
}

TEST_F(TextureCacheTest, APictureFilesTextureLetsItsCopyGoOnceDrawnAndReadsTheFileForANewRenderer) {
    testing_support::LogCapture log;
    engine::RefPtr<engine::Texture> fromFile = cache.addImage("rgb_3x2.png");
    ASSERT_NE(fromFile->getPixels(), nullptr) << "kept until a device copy has it";
    const engine::RefPtr<engine::Image> image = engine::Image::createHeld();
    ASSERT_TRUE(image->initWithImageFile("rgb_3x2.png"));
    const engine::RefPtr<engine::Texture> fromImage = engine::Texture::createWithImage(*image);

    auto first = engine::SdlRenderer::createHeadless(3, 2);
    drawAtCorner(*first, fromFile.get());
    const std::vector<unsigned char> shown = topRow(*first, 3);
    EXPECT_EQ(fromFile->getPixels(), nullptr);
    drawAtCorner(*first, fromImage.get());
    EXPECT_NE(fromImage->getPixels(), nullptr) << "a picture made in memory keeps its pixels";
    EXPECT_EQ(topRow(*first, 3), shown);

    auto second = engine::SdlRenderer::createHeadless(3, 2);
    // This renderer has no device copy and the texture has no pixels, so the draw has to go back
    // to the file.
    drawAtCorner(*second, fromFile.get());
    EXPECT_EQ(topRow(*second, 3), shown) << "the new device copy has the file's pixels";

    // A partial change reads the file, then keeps the changed copy for good.
    const engine::RefPtr<engine::Image> changed = engine::Image::createHeld();
    ASSERT_TRUE(changed->initWithImageFile("rgb_3x2.png"));
    // Flipping all bits turns v into 255 - v, 200 into 55 for instance, so this byte differs from
    // the file's whatever it was.
    changed->getData()[0] = static_cast<unsigned char>(changed->getData()[0] ^ 0xff);
    // The rectangle covers one pixel, bytes 0 to 3. Byte 4 starts the next pixel and must still
    // have the file's value, which shows that the rest of the picture was read in too.
    ASSERT_TRUE(fromFile->updateWithImage(*changed, engine::Rect(0, 0, 1, 1)));
    drawAtCorner(*first, fromFile.get());
    // Unlike after the first draw, the pixels stay: the file no longer matches the texture, so
    // reading it again would lose the change.
    EXPECT_NE(fromFile->getPixels(), nullptr);
    EXPECT_EQ(fromFile->getPixels()[0], changed->getData()[0]);
    EXPECT_EQ(fromFile->getPixels()[4], changed->getData()[4]);
    EXPECT_EQ(log.problemCount(), 0);
    engine::AutoreleasePool::getInstance().drain();
}

TEST_F(TextureCacheTest, APictureFilesTextureDrawnFadedAfterItsCopyWentShowsTheFileAndKeepsNoCopy) {
    testing_support::LogCapture log;
    const engine::RefPtr<engine::Texture> fromFile = cache.addImage("rgb_3x2.png");
    auto renderer = engine::SdlRenderer::createHeadless(6, 4);
    drawAtCorner(*renderer, fromFile.get());
    ASSERT_EQ(fromFile->getPixels(), nullptr);
    const engine::RefPtr<engine::Image> file = engine::Image::createHeld();
    ASSERT_TRUE(file->initWithImageFile("rgb_3x2.png"));

    // Twice its size, so that the software backend draws it from its faded copy.
    renderer->beginFrame({0, 0, 0, 255});
    engine::drawTexturedQuad(*renderer, fromFile.get(),
                             engine::Rect(engine::Vec2(), fromFile->getContentSize()),
                             fromFile->getContentSize(), engine::AffineTransform::scaling(2, 2),
                             engine::Color4B{255, 255, 255, 128}, engine::BlendMode::Alpha);
    const engine::RefPtr<engine::Image> shown = renderer->readPixels();
    renderer->endFrame();
    for (int c = 0; c < 3; ++c) {
        // Over opaque black, alpha 128 leaves value * 128 / 255: 255 becomes 128 and 100 becomes
        // 50. The tolerance of 1 takes in rounding.
        EXPECT_NEAR(shown->getData()[c], file->getData()[c] * 128 / 255, 1) << "channel " << c;
    }
    EXPECT_EQ(fromFile->getPixels(), nullptr) << "the faded copy keeps the pixels, not the texture";
    EXPECT_EQ(log.problemCount(), 0);
}

TEST_F(TextureCacheTest, AFileGoneBeforeANewDeviceCopyIsSaidOnceAndDrawsNothing) {
    testing_support::TempFolder folder;
    const std::string copy = folder / "copy.png";
    std::filesystem::copy_file(kDataDir + "rgba_3x2.png", copy);
    const engine::RefPtr<engine::Texture> texture = cache.addImage(copy);
    ASSERT_NE(texture, nullptr);
    auto first = engine::SdlRenderer::createHeadless(3, 2);
    drawAtCorner(*first, texture.get());
    std::filesystem::remove(copy);

    // Starts after the file is gone, so it counts what the later draws report: three draws on two
    // new renderers give one line, so the report is made once for the texture.
    testing_support::LogCapture log;
    auto second = engine::SdlRenderer::createHeadless(3, 2);
    drawAtCorner(*second, texture.get());
    drawAtCorner(*second, texture.get());
    auto third = engine::SdlRenderer::createHeadless(3, 2);
    drawAtCorner(*third, texture.get());
    EXPECT_EQ(log.problemCount(), 1);
    EXPECT_TRUE(log.contains("copy.png]"));
    EXPECT_EQ(texture->getPixels(), nullptr);
}

TEST_F(TextureCacheTest, PlaceholderIsAMagentaAndWhiteChecker) {
    engine::Texture* placeholder = cache.getPlaceholderTexture();
    ASSERT_NE(placeholder, nullptr);
    EXPECT_EQ(cache.getPlaceholderTexture(), placeholder);
    EXPECT_EQ(placeholder->getPixelsWide(), TextureCache::kPlaceholderSidePixels);
    EXPECT_EQ(placeholder->getPixelsHigh(), TextureCache::kPlaceholderSidePixels);
    const auto pixel = [&](int x, int y) {
        const unsigned char* p = placeholder->getPixels() + (y * placeholder->getPixelsWide() + x) * 4;
        return engine::Color4B{p[0], p[1], p[2], p[3]};
    };
    const engine::Color4B magenta{255, 0, 255, 255};
    const engine::Color4B white{255, 255, 255, 255};
    EXPECT_EQ(pixel(0, 0), magenta);
    EXPECT_EQ(pixel(TextureCache::kPlaceholderSquarePixels, 0), white);
    EXPECT_EQ(pixel(0, TextureCache::kPlaceholderSquarePixels), white);
    // On the diagonal a square's column and row numbers are equal, so this pixel has the corner's
    // colour whatever the size of the squares.
    EXPECT_EQ(pixel(31, 31), magenta);
    // Emptying the cache must neither free nor remake the placeholder.
    cache.removeAllTextures();
    EXPECT_EQ(cache.getPlaceholderTexture(), placeholder);
}

}  // namespace
