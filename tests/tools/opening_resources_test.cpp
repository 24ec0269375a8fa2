// The resources of the title, story and customer-choice screens, as the build leaves them.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/io/plist_reader.h"
#include "engine/nodefile/node_file_parser.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/built_resources.h"

namespace {

namespace fs = std::filesystem;

using tools_testing::builtPictureSize;
using tools_testing::children;
using tools_testing::findBuilt;
using tools_testing::loadNodeFile;

// Size of the design in points. The node files' roots must have it, the backdrops are centred in
// it, and the story characters must fit its width.
constexpr float kDesignWidth = 680;
constexpr float kDesignHeight = 1024;

// No match or several matches record a failure and give nullptr, so a duplicated name is not
// quietly settled by taking the first.
const engine::NodeDescription* onlyChild(const engine::NodeDescription& root, const std::string& name) {
    const auto found = children(root, name);
    EXPECT_EQ(found.size(), 1u) << "children named " << name;
    return found.size() == 1 ? found.front().second : nullptr;
}

/// Every picture named anywhere in the tree, for the check that each one was built.
void collectPictures(const engine::NodeDescription& node, std::set<std::string>& pictures) {
    // Nodes without a picture add nothing, and the set keeps a picture used by several nodes from
    // being measured more than once.
    if (!node.picture.empty()) pictures.insert(node.picture);
    for (const engine::NodeDescription& child : node.children) collectPictures(child, pictures);
}

/// Whether any timeline track reaches the root's child `index` or a node below it.
bool keysSubtree(const engine::NodeFileParser::Result& file, int index) {
    if (!file.timeline) return false;
    for (const engine::TimelineTrack& track : file.timeline->tracks) {
        // The first entry of a track's path is compared with the index of a root child, so a path
        // of 3, 1 counts for index 3 although it ends one level lower. An empty path is passed
        // over before front() is read.
        if (!track.path.empty() && track.path.front() == index) return true;
    }
    return false;
}

/// A node the code hit-tests: shown, touchable, with a picture and so a real content size.
void expectTouchableSprite(const engine::NodeDescription& node, const std::string& what) {
    // These checks do not stop at the first failure, so one run shows everything wrong with the
    // node. The label in `what` tells which node it was.
    EXPECT_EQ(node.kind, engine::NodeKind::Sprite) << what;
    EXPECT_TRUE(node.visible) << what;
    EXPECT_GT(node.opacity, 0) << what;
    const auto size = builtPictureSize(node.picture);
    EXPECT_GT(size.first, 0) << what << ": " << node.picture;
    EXPECT_GT(size.second, 0) << what << ": " << node.picture;
}

class OpeningResourcesTest : public ::testing::Test {
protected:
    // Runs once before the suite's first test, so SDL_image's PNG support is set up before
    // pictures are measured.
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
};

TEST_F(OpeningResourcesTest, EveryNamedResourceIsBuilt) {
    const char* files[] = {"kaichang_bj.csb", "kaichang.csb", "zhuyi.png",     "home_start.plist",
                           "juqing_bj.csb",   "juqing.csb",   "xuanze_bj.csb", "xuanze.csb",
                           "click_btn.mp3",   "doudou.mp3"};
    for (const char* name : files) EXPECT_FALSE(findBuilt(name).empty()) << name;

    for (const char* name :
         {"kaichang_bj.csb", "kaichang.csb", "juqing_bj.csb", "juqing.csb", "xuanze_bj.csb", "xuanze.csb"}) {
        const auto file = loadNodeFile(name);
        EXPECT_EQ(file.root.kind, engine::NodeKind::Node) << name;
        // A root without a size falls back to a default Size, so it fails the comparison instead
        // of an empty optional being read.
        EXPECT_EQ(file.root.size.value_or(engine::Size()), engine::Size(kDesignWidth, kDesignHeight))
            << name << " keeps the design size";
        std::set<std::string> pictures;
        collectPictures(file.root, pictures);
        // Without this check a file that names no pictures would pass, as the loop below would
        // have nothing to look at.
        EXPECT_FALSE(pictures.empty()) << name;
        for (const std::string& picture : pictures)
            EXPECT_GT(builtPictureSize(picture).first, 0) << name << ": " << picture;
    }
    EXPECT_GT(builtPictureSize("zhuyi.png").first, builtPictureSize("zhuyi.png").second) << "a strip";
}

TEST_F(OpeningResourcesTest, BackgroundsFillTheDesign) {
    for (const char* name : {"kaichang_bj.csb", "juqing_bj.csb", "xuanze_bj.csb"}) {
        const auto file = loadNodeFile(name);
        // front() on an empty list is undefined, so the test must end here if there are no
        // children.
        ASSERT_FALSE(file.root.children.empty()) << name;
        const engine::NodeDescription& backdrop = file.root.children.front();
        EXPECT_EQ(builtPictureSize(backdrop.picture), std::make_pair(680, 1024)) << name;
        // The middle of the design is (340, 512). A 680 x 1024 picture centred there reaches
        // exactly from edge to edge.
        EXPECT_EQ(backdrop.position, engine::Vec2(kDesignWidth / 2, kDesignHeight / 2)) << name;
    }
}

TEST_F(OpeningResourcesTest, TitleHasItsButtonsAndATimelineThatLeavesThemAlone) {
    const auto file = loadNodeFile("kaichang.csb");
    ASSERT_TRUE(file.timeline.has_value()) << "the opening animation";
    EXPECT_FALSE(file.timeline->tracks.empty());
    for (const char* name : {"start", "title", "common"}) {
        const auto found = children(file.root, name);
        ASSERT_EQ(found.size(), 1u) << name;
        // The first half of the pair is the child's index under the root, which is what
        // keysSubtree compares with the track paths.
        EXPECT_FALSE(keysSubtree(file, found.front().first)) << "the timeline keys " << name;
    }
    // The loop above has already ended the test unless there is exactly one child of each name, so
    // these pointers can be dereferenced.
    expectTouchableSprite(*onlyChild(file.root, "start"), "start");
    EXPECT_EQ(onlyChild(file.root, "title")->kind, engine::NodeKind::Sprite);
}

TEST_F(OpeningResourcesTest, StoryHasFiveCharactersThatFitBesideTheScreen) {
    const auto file = loadNodeFile("juqing.csb");
    for (int k = 1; k <= 5; ++k) {
        const std::string name = "ren" + std::to_string(k);
        const engine::NodeDescription* ren = onlyChild(file.root, name);
        ASSERT_NE(ren, nullptr) << name;
        EXPECT_EQ(ren->kind, engine::NodeKind::Sprite) << name;
        // Moved 680 design points aside, a character must be wholly off the design width.
        const float halfWidth = builtPictureSize(ren->picture).first * ren->scale.x / 2;
        // A picture of no width would pass both edge checks below for an x from 0 to 680, so it is
        // ruled out first.
        EXPECT_GT(halfWidth, 0) << name;
        // The left edge at 0 or more lands at 680 or more when moved right, and the right edge at
        // 680 or less lands at 0 or less when moved left. A picture 200 points wide after scaling
        // therefore needs an x from 100 to 580.
        EXPECT_GE(ren->position.x - halfWidth, 0) << name;
        EXPECT_LE(ren->position.x + halfWidth, kDesignWidth) << name;
    }
    expectTouchableSprite(*onlyChild(file.root, "skip"), "skip");
}

TEST_F(OpeningResourcesTest, ChoiceHasThreeTaggedCustomersEachWithATick) {
    const auto file = loadNodeFile("xuanze.csb");
    // The customers share one name and are told apart by tag, so all matches are fetched instead
    // of using onlyChild on the root.
    const auto gukes = children(file.root, "guke");
    std::set<int> tags;
    std::set<std::string> pictures;
    for (const auto& [index, guke] : gukes) {
        tags.insert(guke->tag);
        // The file contents go into the set, not the names, so copies of one picture under
        // different names count once and fail the check for three.
        pictures.insert(testing_support::readBytes(findBuilt(guke->picture)));
        expectTouchableSprite(*guke, "guke " + std::to_string(guke->tag));
        EXPECT_NE(onlyChild(*guke, "duigou"), nullptr) << "guke " << guke->tag;
        EXPECT_FALSE(keysSubtree(file, index)) << "the looping timeline keys guke " << guke->tag;
    }
    EXPECT_EQ(tags, (std::set<int>{1, 2, 3}));
    EXPECT_EQ(pictures.size(), 3u) << "three different customers";
    ASSERT_TRUE(file.timeline.has_value()) << "the looping timeline";
}

TEST_F(OpeningResourcesTest, StartParticleNamesABuiltTexture) {
    const fs::path path = findBuilt("home_start.plist");
    ASSERT_FALSE(path.empty());
    const engine::Value value =
        engine::PlistReader::readString(testing_support::readBytes(path), "home_start.plist");
    ASSERT_TRUE(value.isValueMap());
    const engine::ValueMap& map = value.asValueMap();
    // at() throws for a missing key, so the key's presence is asserted before it is read.
    ASSERT_EQ(map.count("textureFileName"), 1u);
    // The texture name is resolved against the folder that holds the plist, so the two must be
    // built side by side.
    EXPECT_TRUE(fs::is_regular_file(path.parent_path() / map.at("textureFileName").asString()));
    EXPECT_GT(map.at("maxParticles").asInt(), 0);
}

}  // namespace
