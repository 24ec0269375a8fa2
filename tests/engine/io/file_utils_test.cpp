/*
 * Checks how file names are resolved through a resource root and ordered search paths, and how
 * files are written, read and removed. Each test works in its own temporary folder filled with
 * small files. The file helper is a singleton that remembers its root, paths and lookups, so the
 * fixture resets it both before and after each test.
 */
#include "engine/io/file_utils.h"

#include <gtest/gtest.h>

#include <filesystem>

#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::FileUtils;

class FileUtilsTest : public testing::Test {
protected:
    void SetUp() override {
        files.reset();
        for (const char* file : {"common/hui.png", "common/mainbtn_home.png", "common/dup.txt",
                                 "sound/bg.mp3", "sound/click_btn.mp3", "sound/dup.txt",
                                 "particle/shadow.txt", "shadow.txt", "top.txt", "sound/deep/x.txt"}) {
            // Each file contains its own relative path.
            root.write(file, file);
        }
        files.setResourceRoot(root.path().string() + "/");
        // The order added here is the order searched, and the expectations for duplicate names
        // depend on it.
        for (const char* path : {"common", "sound", "particle"}) files.addSearchPath(path);
    }
    void TearDown() override { files.reset(); }

    FileUtils& files = FileUtils::getInstance();
    // Members are destroyed after TearDown has run, so the helper forgets this folder before the
    // folder object goes away.
    const testing_support::TempFolder root;
};

TEST_F(FileUtilsTest, ResolvesFolderAndBareNamesInSearchPathOrder) {
    const std::string absolute = root / "top.txt";
    const std::pair<std::string, std::string> cases[] = {
        {"sound/bg.mp3", "sound/bg.mp3"},
        {"click_btn.mp3", "sound/click_btn.mp3"},
        {"common/hui.png", "common/hui.png"},
        {"mainbtn_home.png", "common/mainbtn_home.png"},
        {"top.txt", "top.txt"},
        {"deep/x.txt", "sound/deep/x.txt"},
        {"dup.txt", "common/dup.txt"},          // the first search path wins
        {"shadow.txt", "particle/shadow.txt"},  // search paths before the root
        {"missing.png", ""},
        {"sound", ""},  // a folder is not a file
        {"", ""},
        {absolute, "top.txt"},
        {root / "common/missing.png", ""},
    };
    for (const auto& [name, expected] : cases) {
        SCOPED_TRACE(name);
        const std::string found = files.fullPathForFilename(name);
        // An empty expectation means the name must not resolve. Otherwise the result must be the
        // full path under the root, not the relative name.
        EXPECT_EQ(found, expected.empty() ? "" : root / expected);
        EXPECT_EQ(files.isFileExist(name), !expected.empty());
    }
}

TEST_F(FileUtilsTest, SearchPathsAppendOnceAndLookupsAreQuiet) {
    testing_support::LogCapture log;
    // The trailing slash does not make this a new entry: it matches the "common" already present
    // and the list does not grow.
    files.addSearchPath("common/");
    files.addSearchPath("fonts");
    EXPECT_EQ(files.getSearchPaths(), (std::vector<std::string>{"common", "sound", "particle", "fonts"}));
    // The root was set with a trailing slash and is reported without it.
    EXPECT_EQ(files.getResourceRoot(), root.path().string());
    EXPECT_TRUE(files.getDataFromFile("nothing.bin").empty());
    EXPECT_TRUE(log.lines().empty());
}

TEST_F(FileUtilsTest, RemembersLookupsUntilPurged) {
    const std::string found = files.fullPathForFilename("click_btn.mp3");
    std::filesystem::remove(found);
    // The file is already deleted, so this answer can only come from the remembered lookup.
    EXPECT_EQ(files.fullPathForFilename("click_btn.mp3"), found);
    files.purgeCachedEntries();
    EXPECT_EQ(files.fullPathForFilename("click_btn.mp3"), "");

    root.write("hui.png", "root copy");
    files.addSearchPath("elsewhere");  // a new search path forgets old lookups too
    std::filesystem::remove(root / "common/hui.png");
    // The copy in "common" is gone and no search path holds the name, so the lookup falls through
    // to the root copy.
    EXPECT_EQ(files.fullPathForFilename("hui.png"), root / "hui.png");
}

TEST_F(FileUtilsTest, WritesUnderTheWritableFolderAndReadsBack) {
    ASSERT_TRUE(files.setWritablePath(root / "data/nested"));
    // The writable path is reported with a trailing slash although it was set without one.
    EXPECT_EQ(files.getWritablePath(), root / "data/nested/");
    EXPECT_TRUE(std::filesystem::is_directory(root / "data/nested"));

    // The zero bytes would cut the data short if it were treated as a C string anywhere on the
    // way.
    const std::vector<unsigned char> bytes = {0, 1, 0, 255};
    // A relative name goes under the writable folder, and the missing "photos" folder is created
    // on the way.
    ASSERT_TRUE(files.writeDataToFile(bytes, "photos/one.bin"));
    const std::string written = root / "data/nested/photos/one.bin";
    EXPECT_EQ(files.getDataFromFile(written), bytes);
    // An absolute path is used as it is, and the five new characters replace the earlier four
    // bytes.
    ASSERT_TRUE(files.writeStringToFile("hello", written));
    EXPECT_EQ(files.getStringFromFile(written), "hello");

    EXPECT_TRUE(files.removeFile("photos/one.bin"));
    // Removing a file that no longer exists reports false.
    EXPECT_FALSE(files.removeFile("photos/one.bin"));
    EXPECT_FALSE(files.isFileExist(written));
}

TEST_F(FileUtilsTest, UnwritablePlacesLogAndResetForgetsEverything) {
    // A regular file with this name makes it impossible to create a folder there, so both calls
    // below fail on the file system itself.
    root.write("blocker", "a file where a folder should be");
    testing_support::LogCapture log;
    EXPECT_FALSE(files.setWritablePath(root / "blocker/data"));
    EXPECT_FALSE(files.writeStringToFile("x", root / "blocker/x.txt"));
    EXPECT_TRUE(log.containsAll({"FILEUTILS", "blocker/data", "cannot create"}));
    EXPECT_TRUE(log.containsAll({"FILEUTILS", "blocker/x.txt", "write failed"}));

    files.reset();
    EXPECT_TRUE(files.getSearchPaths().empty());
    EXPECT_EQ(files.getResourceRoot(), "");
    EXPECT_EQ(files.getWritablePath(), "");
    // The file still exists on disk, but with the root and search paths forgotten the bare name no
    // longer leads to it.
    EXPECT_FALSE(files.isFileExist("click_btn.mp3"));
}

}  // namespace
