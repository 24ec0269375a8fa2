/*
 * Checks the tab-separated file FrameStats writes: a header, then one numbered line for each
 * recorded frame.
 */
#include "desktop/frame_stats.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

std::string readAll(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(FrameStatsTest, WritesAHeaderThenOneLineAFrameInMilliseconds) {
    testing_support::TempFolder folder;
    const std::string path = folder / "frames.tsv";
    {
        // The inner block destroys the stats before the file is read back.
        desktop::FrameStats stats;
        stats.record("1", 1, 1);  // nothing is open yet, so nothing is written
        EXPECT_FALSE(stats.isOpen());
        ASSERT_TRUE(stats.open(path));
        stats.record("2", 0.0015, 0.004);
        stats.record("7", 0.002, 0.0065);
    }
    // Frames count from 0 and leave out the record made before opening; 0.0015 s becomes 1.5 ms.
    EXPECT_EQ(readAll(path), "frame\tscreen\tupdate_ms\tdraw_ms\n0\t2\t1.5\t4\n1\t7\t2\t6.5\n");
    desktop::FrameStats unwritable;
    EXPECT_FALSE(unwritable.open(folder / "no/such/folder/frames.tsv"));
}

}  // namespace
