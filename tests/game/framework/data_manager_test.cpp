/*
 * Checks the run's shared play data: the values a fresh run starts with, the ownership of the two
 * saved render textures, and string splitting. DataManager is reached through one shared instance,
 * so the fixture resets it before and after a test, and no value set in one test reaches another.
 */
#include "game/framework/data_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/scene/render_texture.h"
#include "tests/support/log_capture.h"

namespace {

class DataManagerTest : public testing::Test {
protected:
    void SetUp() override { DataManager::reset(); }
    void TearDown() override { DataManager::reset(); }

    // Looks the instance up at each call, so that use after a reset does not rely on an earlier
    // pointer.
    DataManager* data() const { return DataManager::getInstance(); }
};

TEST_F(DataManagerTest, AFreshRunStartsFromTheDefaults) {
    EXPECT_EQ(data()->getSelectGuKe(), 1);
    EXPECT_EQ(data()->getSelectTouFa(), 1);
    EXPECT_EQ(data()->getSelectTouFaYanSe(), 1);
    EXPECT_EQ(data()->getSelectTouShi(), 1);
    EXPECT_EQ(data()->getSelectHeZi(), 1);
    EXPECT_EQ(data()->getLiFaShiTouFa(), 1);
    EXPECT_EQ(data()->getLiFaShiLianYiQun(), 1);
    EXPECT_EQ(data()->getLiFaShiErHuan(), 0);
    EXPECT_EQ(data()->getGuKeTieTu(), 0);
    EXPECT_EQ(data()->getDressTouFa(), 1);
    EXPECT_EQ(data()->getDressTouShi(), 0);
    // The flags stand in number order, so index 2 in a failure message means getIsDrawTouFa3.
    const std::vector<bool> traced = {data()->getIsDrawTouFa1(), data()->getIsDrawTouFa2(),
                                      data()->getIsDrawTouFa3(), data()->getIsDrawTouFa4(),
                                      data()->getIsDrawTouFa5(), data()->getIsDrawTouFa6()};
    EXPECT_EQ(traced, std::vector<bool>(6, false));
    EXPECT_FALSE(data()->getBannerClose());
    EXPECT_FALSE(data()->getBannerSuccess());
    EXPECT_FALSE(data()->getBannerVisible());
    EXPECT_FALSE(data()->getInterstitialSuccess());
    EXPECT_FALSE(data()->getFirstHome());
    EXPECT_EQ(data()->getSaveTouFa(), nullptr);
    EXPECT_EQ(data()->getSaveFace(), nullptr);
}

// The two snapshots outlive the screen that took them: the play data holds each until it is replaced or
// the run's data are dropped.
TEST_F(DataManagerTest, TheSnapshotsAreHeldUntilReplacedOrDropped) {
    using Setter = void (DataManager::*)(engine::RenderTexture*);
    struct Case {
        const char* what;
        Setter set;
    };
    for (const Case& c :
         {Case{"SaveTouFa", &DataManager::setSaveTouFa}, Case{"SaveFace", &DataManager::setSaveFace}}) {
        engine::RenderTexture* first = engine::RenderTexture::create(4, 4);
        engine::RenderTexture* second = engine::RenderTexture::create(4, 4);
        ASSERT_NE(first, nullptr);
        ASSERT_NE(second, nullptr);
        // The test's own references keep both textures alive, so their counts can still be read
        // after the play data let go.
        first->retain();
        second->retain();
        (data()->*c.set)(first);
        // Drops the pool's references from create, leaving first with two: the test's and the play
        // data's.
        engine::AutoreleasePool::getInstance().drain();
        EXPECT_EQ(first->getReferenceCount(), 2) << c.what << ": held by the play data";
        (data()->*c.set)(second);
        EXPECT_EQ(first->getReferenceCount(), 1) << c.what << ": let go when replaced";
        EXPECT_EQ(second->getReferenceCount(), 2) << c.what;
        DataManager::reset();
        EXPECT_EQ(second->getReferenceCount(), 1) << c.what << ": let go with the run's data";
        first->release();
        second->release();
    }
}

TEST_F(DataManagerTest, SplittingIsTheBaseSplitAndRefusesAnEmptySeparatorWithALogLine) {
    // An empty piece inside the text is kept, but the one after the closing separator is dropped,
    // so three pieces come back and not four.
    EXPECT_EQ(DataManager::getStringVector("a,,b,", ","), (std::vector<std::string>{"a", "", "b"}));
    // Starts after the split above, so the line it catches comes from the empty separator.
    testing_support::LogCapture log;
    EXPECT_TRUE(DataManager::getStringVector("a,b", "").empty());
    EXPECT_TRUE(log.containsAll({"DATA", "empty separator"}));
}

}  // namespace
