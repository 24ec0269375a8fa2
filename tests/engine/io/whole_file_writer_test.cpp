/*
 * Runs WholeFileWriter::write under normal conditions, under a file size limit that stands in for
 * a full disk, and on paths it cannot use. After each call the target must hold either the new
 * bytes in full or what it held before, with nothing else left in the folder.
 */
#include "engine/io/whole_file_writer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "tests/support/file_size_limit.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::WholeFileWriter;

std::vector<std::string> namesIn(const std::filesystem::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        names.push_back(entry.path().filename());
    return names;
}

TEST(WholeFileWriterTest, AFileIsWrittenWholeOrLeftAsItWas) {
    constexpr std::size_t kRoomBytes = 1000;
    // Three times the room, so the write breaks off part way, after some bytes have been taken.
    // The last case uses exactly 1000 bytes, which still fit.
    const std::string large(3 * kRoomBytes, 'p');
    struct Case {
        const char* what;
        const char* before;  ///< what the file held; null for no file
        std::string bytes;
        bool fullDisk;
        bool written;
        // Text that the fault must contain. The empty string is found in any text, so successful
        // cases ask nothing of the fault.
        const char* fault;
    };
    const Case cases[] = {
        {"a new file", nullptr, large, false, true, ""},
        {"a file replaced", "old photo", "new", false, true, ""},
        {"an empty file", "old", "", false, true, ""},
        {"a disk that fills up mid-way", nullptr, large, true, false, "write"},
        {"a disk that fills up over an old file", "old photo", large, true, false, "write"},
        {"fits the room left", "old", std::string(kRoomBytes, 'q'), true, true, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const testing_support::TempFolder folder;
        const std::string path = folder / "photo_001.png";
        if (c.before != nullptr) folder.write("photo_001.png", c.before);
        std::string fault;
        bool written = false;
        {
            // The limit object lives only for this block, around the one call under test, so that
            // preparing and checking files stays outside it.
            const testing_support::FileSizeLimit limit(c.fullDisk ? kRoomBytes : RLIM_INFINITY);
            written = WholeFileWriter::write(path, c.bytes, &fault);
        }
        EXPECT_EQ(written, c.written) << fault;
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        // A failed write over "old photo" must leave "old photo". Where there was no file, the
        // expected content is empty, and the separate exists() check tells that apart from an
        // empty file.
        const std::string expected = c.written ? c.bytes : c.before != nullptr ? c.before : "";
        EXPECT_EQ(std::filesystem::exists(path), c.written || c.before != nullptr);
        EXPECT_EQ(testing_support::readBytes(path), expected);
        EXPECT_EQ(namesIn(folder.path()).size(), std::filesystem::exists(path) ? 1u : 0u)
            << "no temporary file is left";
    }
}

TEST(WholeFileWriterTest, APathThatCannotBeWrittenIsAFault) {
    const testing_support::TempFolder folder;
    const struct {
        std::string path;
        const char* fault;
    } cases[] = {
        {folder / "no/such/photo.png", "create"},
        {folder / std::string("victim\0.png", 10), "NUL"},
    };
    for (const auto& c : cases) {
        std::string fault;
        EXPECT_FALSE(WholeFileWriter::write(c.path, "bytes", &fault));
        EXPECT_NE(fault.find(c.fault), std::string::npos) << fault;
        EXPECT_TRUE(namesIn(folder.path()).empty());
    }
}

}  // namespace
