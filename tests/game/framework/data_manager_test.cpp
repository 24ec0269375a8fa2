/*
 * Checks the values a new data manager starts with, that a value set later lasts until a reset,
 * and how it splits text. The reset before and after each test makes the next getInstance() start
 * from a new object, so nothing set in one test reaches another.
 */
#include "game/framework/data_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/log_capture.h"

namespace {

class DataManagerTest : public testing::Test {
protected:
    void SetUp() override { DataManager::reset(); }
    void TearDown() override { DataManager::reset(); }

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
    // The six flags are gathered in one vector, so a failure prints them all together and shows
    // which one is set.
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

TEST_F(DataManagerTest, TracedDesignsLastForTheRunOnly) {
    data()->setIsDrawTouFa3(true);
    // Selecting another value and going back must not clear the traced flag; the reset further
    // down does.
    data()->setSelectGuKe(3);
    data()->setSelectGuKe(1);
    EXPECT_TRUE(data()->getIsDrawTouFa3());
    EXPECT_EQ(data()->getSelectGuKe(), 1);

    DataManager::reset();
    EXPECT_FALSE(data()->getIsDrawTouFa3());
}

TEST_F(DataManagerTest, SplittingIsTheBaseSplitAndRefusesAnEmptySeparatorWithALogLine) {
    // The empty piece in the middle stays, while the separator at the end adds none.
    EXPECT_EQ(DataManager::getStringVector("a,,b,", ","), (std::vector<std::string>{"a", "", "b"}));
    // The capture starts before the refused call, because the log line is written during it.
    testing_support::LogCapture log;
    EXPECT_TRUE(DataManager::getStringVector("a,b", "").empty());
    EXPECT_TRUE(log.containsAll({"DATA", "empty separator"}));
}

}  // namespace
