#include "engine/render/texture_cache.h"

#include <gtest/gtest.h>

#include "engine/base/color.h"
#include "engine/io/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "tests/support/log_capture.h"

namespace {

using engine::TextureCache;

const std::string kDataDir = BRIMLOWE_TEST_DATA_DIR "/render/";

class TextureCacheTest : public testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance().setResourceRoot(kDataDir); }
    void TearDown() override {
        cache.reset();
        engine::FileUtils::getInstance().reset();
    }

    TextureCache& cache = TextureCache::getInstance();
};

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

    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(cache.getTextureForKey("rgb_3x2.png"), held.get());
    EXPECT_EQ(cache.getTextureForKey("rgba_3x2.png"), nullptr);
    EXPECT_EQ(cache.getTextureForKey("made in memory"), nullptr);

    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_EQ(held->getReferenceCount(), 1);  // the holder keeps its texture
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
    EXPECT_EQ(pixel(31, 31), magenta);
    cache.removeAllTextures();
    EXPECT_EQ(cache.getPlaceholderTexture(), placeholder);
}

}  // namespace
