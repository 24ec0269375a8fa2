/*
 * Checks which pictures a node file is reported to need, and that a prefetch made from such lists
 * leaves out what the texture cache already holds. The resource root, texture cache and prefetcher
 * are singletons shared by the tests. The fixture therefore sets the root before each test and
 * resets the cache and root after it, or a picture loaded by one test would change what the next
 * has to prefetch.
 */
#include "engine/nodefile/node_file_pictures.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/io/file_utils.h"
#include "engine/render/picture_prefetcher.h"
#include "engine/render/texture_cache.h"
#include "tests/support/log_capture.h"

namespace {

using Names = std::vector<std::string>;

const std::string kDataDir = BRIMLOWE_TEST_DATA_DIR "/nodefile/";

class NodeFilePicturesTest : public testing::Test {
protected:
    void SetUp() override { engine::FileUtils::getInstance().setResourceRoot(kDataDir); }
    void TearDown() override {
        engine::TextureCache::getInstance().reset();
        engine::FileUtils::getInstance().reset();
    }
};

TEST_F(NodeFilePicturesTest, NamesEachPictureOfTheNodesAndTheTimelineOnceAndQuietly) {
    testing_support::LogCapture log;
    struct Case {
        const char* file;
        Names pictures;
    };
    const Case cases[] = {
        {"timeline.csb", {"pictures/star.png", "pictures/moon.png"}},
        {"every_field.csb", {"pictures/star.png", "pictures/moon.png"}},
        {"no_such_file.csb", {}},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.file);
        EXPECT_EQ(engine::NodeFilePictures::of(test.file), test.pictures);
    }
    EXPECT_EQ(log.problemCount(), 0);
}

TEST_F(NodeFilePicturesTest, PrefetchAsksOnlyForPicturesTheCacheLacks) {
    // The timeline needs star and moon; with star loaded first only moon is left, hence one
    // pending picture. The missing file adds none.
    ASSERT_NE(engine::TextureCache::getInstance().addImage("pictures/star.png"), nullptr);
    engine::NodeFilePictures::prefetch({"timeline.csb", "no_such_file.csb"});
    engine::PicturePrefetcher& prefetcher = engine::PicturePrefetcher::getInstance();
    EXPECT_EQ(prefetcher.getPendingCount(), 1u);
    // Prefetched pictures are looked up by full path, so the relative name is resolved first.
    EXPECT_TRUE(prefetcher.take(engine::FileUtils::getInstance().fullPathForFilename("pictures/moon.png")));
}

}  // namespace
