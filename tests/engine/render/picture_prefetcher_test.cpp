/*
 * Checks that pictures decoded ahead of use are handed over once, match an ordinary decode, and
 * are picked up by the texture cache. A batch is requested with prefetch, and each picture then
 * leaves through take, called by the test or by the cache's addImage. What nobody takes stays
 * pending until dropUntaken or the next batch removes it. The prefetcher is a singleton shared by
 * the tests.
 */
#include "engine/render/picture_prefetcher.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/io/file_utils.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"
#include "tests/support/log_capture.h"

namespace {

using engine::PicturePrefetcher;

const std::string kDataDir = BRIMLOWE_TEST_DATA_DIR "/render/";

class PicturePrefetcherTest : public testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance().setResourceRoot(kDataDir); }
    void TearDown() override {
        engine::TextureCache::getInstance().reset();
        engine::FileUtils::getInstance().reset();
    }

    PicturePrefetcher& prefetcher = PicturePrefetcher::getInstance();
};

// The flag tells whether take should give pixels for the file; all other outcomes look alike to
// the caller.
struct TakeCase {
    const char* name;
    const char* file;
    bool decoded;
};

TEST_F(PicturePrefetcherTest, HandsOutEachDecodedPictureOnceAndNothingElse) {
    testing_support::LogCapture log;
    // Requests use full paths, and take must be given the same ones. The test does not wait after
    // this call, so take has to deliver a picture even when asked at once.
    prefetcher.prefetch({kDataDir + "rgba_3x2.png", kDataDir + "not_a_picture.png", kDataDir + "rgb_3x2.png",
                         kDataDir + "no_such_picture.png"});
    // Every request counts as pending, including the missing file and the one that will not
    // decode.
    EXPECT_EQ(prefetcher.getPendingCount(), 4u);
    const TakeCase cases[] = {
        {"a picture, as the image decodes it", "rgba_3x2.png", true},
        {"the same picture again", "rgba_3x2.png", false},
        {"bytes that are not a picture", "not_a_picture.png", false},
        {"a missing file", "no_such_picture.png", false},
        {"a picture not asked for", "palette_2x2.png", false},
    };
    for (const TakeCase& test : cases) {
        SCOPED_TRACE(test.name);
        const std::optional<engine::DecodedPixels> taken = prefetcher.take(kDataDir + test.file);
        // Asserted rather than expected, because the optional is dereferenced below.
        ASSERT_EQ(taken.has_value(), test.decoded);
        if (!test.decoded) continue;
        const engine::RefPtr<engine::Image> image = engine::Image::createHeld();
        // An ordinary decode of the same file is the reference, so size and bytes must match what
        // a caller would get without prefetching.
        ASSERT_TRUE(image->initWithImageFile(test.file));
        EXPECT_EQ(taken->width, image->getWidth());
        EXPECT_EQ(taken->height, image->getHeight());
        EXPECT_EQ(taken->rgba,
                  std::vector<unsigned char>(image->getData(), image->getData() + image->getDataLen()));
    }
    EXPECT_EQ(log.problemCount(), 0) << "the worker decodes quietly";
    // Only rgb_3x2.png is left, as it was requested but not taken. Taking the two bad files gave
    // nothing, yet removed them from the count.
    EXPECT_EQ(prefetcher.getPendingCount(), 1u);
    prefetcher.dropUntaken();
    EXPECT_EQ(prefetcher.getPendingCount(), 0u);
    EXPECT_FALSE(prefetcher.take(kDataDir + "rgb_3x2.png").has_value());
}

TEST_F(PicturePrefetcherTest, TheTextureCacheTakesAPrefetchedPictureInsteadOfDecodingIt) {
    prefetcher.prefetch({kDataDir + "rgba_3x2.png"});
    engine::Texture* texture = engine::TextureCache::getInstance().addImage("rgba_3x2.png");
    ASSERT_NE(texture, nullptr);
    // The texture would look the same had the cache decoded the file itself; the empty queue is
    // what proves it used the prefetched pixels.
    EXPECT_EQ(prefetcher.getPendingCount(), 0u);
    const engine::RefPtr<engine::Image> image = engine::Image::createHeld();
    ASSERT_TRUE(image->initWithImageFile("rgba_3x2.png"));
    ASSERT_EQ(texture->getContentSize(), engine::Size(3, 2));
    EXPECT_EQ(std::vector<unsigned char>(texture->getPixels(), texture->getPixels() + image->getDataLen()),
              std::vector<unsigned char>(image->getData(), image->getData() + image->getDataLen()));
}

TEST_F(PicturePrefetcherTest, AnUndecodablePrefetchIsDecodedAgainWhereUsedWithItsLogLine) {
    prefetcher.prefetch({kDataDir + "not_a_picture.png"});
    testing_support::LogCapture log;
    // A failed prefetch gives the cache no pixels and no error, so it decodes the file itself.
    // That second attempt yields the single log line naming the file.
    EXPECT_EQ(engine::TextureCache::getInstance().addImage("not_a_picture.png"), nullptr);
    EXPECT_EQ(log.problemCount(), 1);
    EXPECT_TRUE(log.contains("not_a_picture.png]"));
}

TEST_F(PicturePrefetcherTest, ANewBatchDropsWhatTheLastLeftUntaken) {
    prefetcher.prefetch({kDataDir + "rgba_3x2.png", kDataDir + "rgb_3x2.png"});
    // The second request replaces the first instead of adding to it, so one picture is pending
    // rather than three.
    prefetcher.prefetch({kDataDir + "palette_2x2.png"});
    EXPECT_EQ(prefetcher.getPendingCount(), 1u);
    EXPECT_FALSE(prefetcher.take(kDataDir + "rgba_3x2.png").has_value());
    EXPECT_TRUE(prefetcher.take(kDataDir + "palette_2x2.png").has_value());
}

}  // namespace
