/*
 * Runs ResourceBuilder over small source trees in temporary folders, and once over the game's own
 * sources, then checks the build report, the files left in the output folder and the captured log.
 * Sources are written as text into one folder, buildTree turns them into files in another, and the
 * report tells which sources were built, left alone, removed or found at fault. Tests that build
 * several times keep both folders, so each step starts from what the step before it left on disk.
 */
#include "tools/resgen/resource_builder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace resgen {
namespace {

namespace fs = std::filesystem;
using testing_support::TempFolder;

// The output is named relative to the source's own folder: in art/dots.pictures.json it makes
// art/dot.png. The fill "@tint" is a name that kPalette defines, which is why the tests write the
// shared library beside this source.
constexpr const char* kDot = R"({"pictures": [{"output": "dot.png", "size": [8, 8],
    "shapes": [{"type": "circle", "cx": 4, "cy": 4, "r": 3, "fill": "@tint"}]}]})";
constexpr const char* kPalette = R"({"palette": {"tint": "#ff8fb1"}})";
// Names the picture by its path from the root of the output, so it matches kDot only when that
// source lies in art/.
constexpr const char* kNodeFile = R"({"format": "brimlowe-node", "version": 1,
    "root": {"children": [{"kind": "sprite", "name": "dot", "picture": "art/dot.png"}]}})";
constexpr const char* kBeep = R"({"layers": [{"type": "tone", "freq": 880, "length": 0.05}]})";

// Makes a new builder for each call, so what a second build knows of the first cannot come from
// the builder object.
BuildReport buildTree(const fs::path& sources, const fs::path& output) {
    ResourceBuilder builder({sources, output, BRIMLOWE_FONT_DIR, "test"});
    return builder.build();
}

/// Every file below a folder with its bytes.
std::map<std::string, std::string> snapshot(const fs::path& root) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.is_regular_file()) {
            // Keys are relative to the root and use forward slashes, so snapshots of two different
            // temporary folders can be compared name by name.
            files[fs::relative(entry.path(), root).generic_string()] =
                testing_support::readBytes(entry.path());
        }
    }
    return files;
}

bool contains(const std::vector<std::string>& list, const std::string& item) {
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Each build gets its own empty output folder; in a shared one the second build could pass by
// leaving the first one's files alone.
TEST(ResourceBuilderTest, TheGameSourcesGiveTheSameBytesEveryTime) {
    TempFolder first, second;
    const BuildReport a = buildTree(BRIMLOWE_RESOURCE_SOURCE_DIR, first.path());
    const BuildReport b = buildTree(BRIMLOWE_RESOURCE_SOURCE_DIR, second.path());
    // The message is evaluated only when the assertion fails, so front() is not called on the list
    // of a good build.
    ASSERT_TRUE(a.ok()) << a.errors.front();
    ASSERT_TRUE(b.ok());
    const auto one = snapshot(first.path());
    const auto two = snapshot(second.path());
    // Without a lower bound, two empty output folders would count as equal.
    EXPECT_GT(one.size(), 50u);
    ASSERT_EQ(one.size(), two.size());
    for (const auto& [name, bytes] : one) {
        auto other = two.find(name);
        ASSERT_NE(other, two.end()) << name;
        // Compares inside EXPECT_TRUE so that a failure prints the name and not the bytes of both
        // files.
        EXPECT_TRUE(bytes == other->second) << name << " differs between two builds";
    }
}

// The steps below share both folders and must keep their order, as each expects exactly the
// changes made since the build before it.
TEST(ResourceBuilderTest, OnlySourcesWhoseInputsChangedAreBuiltAgain) {
    TempFolder sources, output;
    sources.write("shared/colors.library.json", kPalette);
    sources.write("art/dots.pictures.json", kDot);
    sources.write("sound/beep.sound.json", kBeep);
    sources.write("ui/dot.node.json", kNodeFile);

    BuildReport report = buildTree(sources.path(), output.path());
    ASSERT_TRUE(report.ok());
    // Four files are written but three are built: the library is only an input to others.
    EXPECT_EQ(report.built.size(), 3u);
    EXPECT_TRUE(contains(report.written, "art/dot.png"));
    EXPECT_TRUE(contains(report.written, "sound/beep.mp3"));
    EXPECT_TRUE(contains(report.written, "ui/dot.csb"));

    report = buildTree(sources.path(), output.path());
    EXPECT_TRUE(report.built.empty());
    EXPECT_EQ(report.upToDate, 3);

    // A shared palette is an input of every picture, and of nothing else.
    sources.write("shared/colors.library.json", R"({"palette": {"tint": "#7cc5f3"}})");
    report = buildTree(sources.path(), output.path());
    // The exact list also shows that ui/dot.node.json is not built again, although it names the
    // picture that changed.
    EXPECT_EQ(report.built, std::vector<std::string>{"art/dots.pictures.json"});

    // An output deleted behind the builder's back is made again.
    fs::remove(output / "sound/beep.mp3");
    report = buildTree(sources.path(), output.path());
    EXPECT_EQ(report.built, std::vector<std::string>{"sound/beep.sound.json"});

    // The outputs of a source that is gone go too, with the folder they leave empty.
    fs::remove(sources / "sound/beep.sound.json");
    report = buildTree(sources.path(), output.path());
    // The report lists the removed output here, not the source it came from.
    EXPECT_EQ(report.removed, std::vector<std::string>{"sound/beep.mp3"});
    EXPECT_FALSE(fs::exists(output / "sound"));
}

TEST(ResourceBuilderTest, ABrokenSourceFailsTheBuildNamingTheFile) {
    struct Case {
        const char* file;
        const char* text;
        const char* fault;
    };
    const Case cases[] = {
        {"art/bad.pictures.json",
         R"({"pictures": [{"output": "x.png", "size": [4, 4],
             "shapes": [{"type": "rect", "fill": "#fff"}]}]})",
         "pictures[0].shapes[0]: missing \"w\""},
        {"art/syntax.pictures.json", "{\"pictures\": [\n}", "line 2, column 1"},
        {"ui/bad.node.json", R"({"format": "brimlowe-node", "version": 1, "root": {"postion": [1, 2]}})",
         "unknown field \"postion\""},
        {"ui/notjson.node.json", "{\"format\": ", "not a valid node file"},
        {"fx/bad.particle.json", R"({"maxParticles": 10})", "missing \"texture\""},
        {"sound/bad.sound.json", R"({"layers": [{"type": "notes", "tempo": 120, "notes": "C4"}]})",
         "no \":beats\""},
        {"lang/bad.language.json",
         R"({"languages": [{"tag": 1, "part": "yingyu"}], "entries": [{"id": "a", "info": {}}]})",
         "missing \"yingyu\""},
        {"art/readme.txt", "notes", "unknown kind of source"},
        {"fx/texture.particle.json", R"({"texture": "missing.png"})",
         "needs fx/missing.png, which no source makes"},
    };
    for (const Case& c : cases) {
        // New folders for each case keep one broken source from failing the build of the next.
        TempFolder sources, output;
        sources.write(c.file, c.text);
        testing_support::LogCapture log;
        const BuildReport report = buildTree(sources.path(), output.path());
        EXPECT_FALSE(report.ok()) << c.file;
        EXPECT_TRUE(log.containsAll({"RESGEN", c.file, c.fault}))
            << c.file << " should say: " << c.fault << "\n"
            << (log.lines().empty() ? "" : log.lines().front());
    }
}

TEST(ResourceBuilderTest, AFailedSourceKeepsItsOldOutputsAndIsTriedAgain) {
    TempFolder sources, output;
    sources.write("shared/colors.library.json", kPalette);
    sources.write("art/dots.pictures.json", kDot);
    ASSERT_TRUE(buildTree(sources.path(), output.path()).ok());
    sources.write("art/dots.pictures.json", "{");
    EXPECT_FALSE(buildTree(sources.path(), output.path()).ok());
    EXPECT_TRUE(fs::exists(output / "art/dot.png"));
    sources.write("art/dots.pictures.json", kDot);
    const BuildReport report = buildTree(sources.path(), output.path());
    EXPECT_TRUE(report.ok());
    // The text is the same as in the first good build and its picture still exists, yet the source
    // must count as built, not as up to date: the failure in between has to be remembered.
    EXPECT_EQ(report.built.size(), 1u);
}

TEST(ResourceBuilderTest, TwoSourcesCannotMakeOneFile) {
    TempFolder sources, output;
    sources.write("shared/colors.library.json", kPalette);
    sources.write("art/a.pictures.json", kDot);
    sources.write("art/b.pictures.json", kDot);
    testing_support::LogCapture log;
    // Both sources lie in art/ and name dot.png, so they clash on art/dot.png. The fault is
    // expected against b and names a as the other maker.
    EXPECT_FALSE(buildTree(sources.path(), output.path()).ok());
    EXPECT_TRUE(
        log.containsAll({"art/b.pictures.json", "makes art/dot.png, which art/a.pictures.json makes too"}));
}

// A particle file whose texture no source makes fails the build, as the table of broken sources
// shows. A node file with a missing picture gives one warning and the build stays good.
TEST(ResourceBuilderTest, NodeFilesNamingMissingPicturesOnlyWarn) {
    TempFolder sources, output;
    sources.write("ui/dot.node.json", kNodeFile);
    testing_support::LogCapture log;
    const BuildReport report = buildTree(sources.path(), output.path());
    EXPECT_TRUE(report.ok());
    EXPECT_EQ(report.warnings.size(), 1u);
    EXPECT_TRUE(log.containsAll({"W RESGEN", "ui/dot.node.json", "names art/dot.png"}));
}

}  // namespace
}  // namespace resgen
