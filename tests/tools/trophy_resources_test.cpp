// The resources of the trophy popup and the trophy shelf, as the build leaves them.

#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "engine/nodefile/node_file_parser.h"
#include "tests/tools/built_resources.h"
#include "tests/tools/mp3_frames.h"

namespace {

namespace fs = std::filesystem;
using tools_testing::builtPictureSize;
using tools_testing::children;
using tools_testing::findBuilt;
using tools_testing::loadNodeFile;

constexpr float kDesignWidth = 680;
constexpr float kDesignHeight = 1024;
// Must agree with the tags 1 to 5 written out in expectOnePerTrophy.
constexpr int kTrophyCount = 5;

/// The tags of the children named `name`, which must be the trophy ids once each.
void expectOnePerTrophy(const engine::NodeDescription& root, const std::string& name,
                        const std::string& file) {
    // A multiset keeps repeated tags, so a sixth child with tag 5 fails here; a plain set would
    // hide it.
    std::multiset<int> tags;
    for (const auto& [index, child] : children(root, name)) tags.insert(child->tag);
    EXPECT_EQ(tags, (std::multiset<int>{1, 2, 3, 4, 5})) << file << ": " << name;
}

/// A node the code hit-tests or shows: a shown, opaque sprite with a built picture, so a real content size.
void expectShownSprite(const engine::NodeDescription& node, const std::string& what) {
    EXPECT_EQ(node.kind, engine::NodeKind::Sprite) << what;
    EXPECT_TRUE(node.visible) << what;
    EXPECT_EQ(node.opacity, 255) << what;
    const auto size = builtPictureSize(node.picture);
    EXPECT_GT(size.first, 0) << what << ": " << node.picture;
    EXPECT_GT(size.second, 0) << what << ": " << node.picture;
}

// Walks the node and everything below it. The set is the caller's and holds a picture once,
// however many nodes use it.
void collectPictures(const engine::NodeDescription& node, std::set<std::string>& pictures) {
    if (!node.picture.empty()) pictures.insert(node.picture);
    for (const engine::NodeDescription& child : node.children) collectPictures(child, pictures);
}

class TrophyResourcesTest : public ::testing::Test {
protected:
    // Runs once before the first test of the suite, so SDL_image is ready for PNG files when the
    // tests measure pictures.
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
};

TEST_F(TrophyResourcesTest, EveryNamedResourceIsBuilt) {
    // Only asks whether each resource exists; the sound and the node files are opened further
    // down.
    for (const char* name :
         {"trophy/trophy_bj.csb", "trophy/trophy.csb", "trophy/trophy_open.csb", "xiaoxing.plist",
          "sanhua1.plist", "lingling.mp3", "hecai.mp3", "common/hui.png"})
        EXPECT_FALSE(findBuilt(name).empty()) << name;

    const tools_testing::Mp3Summary cheer =
        tools_testing::walkMp3(testing_support::readBytes(findBuilt("hecai.mp3")));
    EXPECT_TRUE(cheer.valid);
    EXPECT_FALSE(cheer.hasId3);
    EXPECT_EQ(cheer.sampleRate, 44100);
    EXPECT_GT(cheer.seconds(), 1.0) << "a cheer, not a click";

    for (const char* name : {"trophy/trophy_bj.csb", "trophy/trophy.csb", "trophy/trophy_open.csb"}) {
        const auto file = loadNodeFile(name);
        EXPECT_EQ(file.root.kind, engine::NodeKind::Node) << name;
        // A file without a size is compared as a default Size, so it fails the check with a
        // message instead of reading an empty optional.
        EXPECT_EQ(file.root.size.value_or(engine::Size()), engine::Size(kDesignWidth, kDesignHeight))
            << name << " keeps the design size";
        EXPECT_FALSE(file.timeline) << name << ": the code drives every trophy and the glow itself";
        std::set<std::string> pictures;
        collectPictures(file.root, pictures);
        // The loop below would pass without checking anything if no picture were found.
        EXPECT_FALSE(pictures.empty()) << name;
        for (const std::string& picture : pictures)
            EXPECT_GT(builtPictureSize(picture).first, 0) << name << ": " << picture;
    }
}

TEST_F(TrophyResourcesTest, TheBackgroundCoversTheDesign) {
    const auto file = loadNodeFile("trophy/trophy_bj.csb");
    // Has to stop the test on failure, because front() on an empty list is undefined.
    ASSERT_EQ(file.root.children.size(), 1u);
    const engine::NodeDescription& bg = file.root.children.front();
    // The middle is (340, 512). Centred there at its own size, a 680 by 1024 picture reaches
    // exactly from edge to edge both ways.
    EXPECT_EQ(bg.position, engine::Vec2(kDesignWidth / 2, kDesignHeight / 2));
    EXPECT_EQ(builtPictureSize(bg.picture), std::make_pair(680, 1024));
}

TEST_F(TrophyResourcesTest, TheShelfHoldsEachTrophyOverItsGreyPlace) {
    const auto file = loadNodeFile("trophy/trophy.csb");
    // These two checks give every tag one trophy and one place. The inner loop below relies on
    // that: a trophy without a place would simply match nothing there.
    expectOnePerTrophy(file.root, "jiangbei", "trophy.csb");
    expectOnePerTrophy(file.root, "jiangbeihui", "trophy.csb");

    std::set<std::string> trophyPictures;
    for (const auto& [index, trophy] : children(file.root, "jiangbei")) {
        const std::string what = "jiangbei " + std::to_string(trophy->tag);
        expectShownSprite(*trophy, what);
        // The index comparison below says which sprite is in front only as long as z does not
        // reorder them.
        EXPECT_EQ(trophy->z, 0) << what;
        // At scale 1 the picture's pixel size is the size on screen, which the bounds at the end
        // of the loop count on.
        EXPECT_EQ(trophy->scale, engine::Vec2(1, 1)) << what;
        EXPECT_NE(trophy->position, engine::Vec2()) << what << ": (0, 0) means never placed";
        trophyPictures.insert(trophy->picture);
        for (const auto& [placeIndex, place] : children(file.root, "jiangbeihui")) {
            // Trophy and place are paired by tag, not by their order in the file.
            if (place->tag != trophy->tag) continue;
            expectShownSprite(*place, "jiangbeihui " + std::to_string(place->tag));
            EXPECT_EQ(place->position, trophy->position) << what;
            // With the same position and size the place lies exactly under its trophy, while the
            // pictures themselves must differ.
            EXPECT_EQ(builtPictureSize(place->picture), builtPictureSize(trophy->picture)) << what;
            EXPECT_NE(place->picture, trophy->picture) << what;
            // Children are drawn in order, so the lower index is the one behind.
            EXPECT_LT(placeIndex, index) << what << " stands in front of its grey place";
        }
        // Standing on the shelf, the trophies must all be inside the design.
        const auto size = builtPictureSize(trophy->picture);
        // The position is taken as the sprite's middle: a trophy 100 wide needs x from 50 to 630.
        // Dividing by 2.0f keeps the half pixel of an odd size.
        EXPECT_GE(trophy->position.x - size.first / 2.0f, 0) << what;
        EXPECT_LE(trophy->position.x + size.first / 2.0f, kDesignWidth) << what;
        EXPECT_GE(trophy->position.y - size.second / 2.0f, 0) << what;
        EXPECT_LE(trophy->position.y + size.second / 2.0f, kDesignHeight) << what;
    }
    // Pictures used twice fall together in the set and make the count too small.
    EXPECT_EQ(trophyPictures.size(), static_cast<std::size_t>(kTrophyCount)) << "five different trophies";
}

TEST_F(TrophyResourcesTest, ThePopupHoldsTheGlowBehindTheFiveTrophies) {
    const auto file = loadNodeFile("trophy/trophy_open.csb");
    expectOnePerTrophy(file.root, "jiangbei", "trophy_open.csb");
    const auto glows = children(file.root, "guang");
    // Stops the test unless there is exactly one glow, since front() is read from here on.
    ASSERT_EQ(glows.size(), 1u);
    expectShownSprite(*glows.front().second, "guang");

    std::set<std::string> pictures;
    for (const auto& [index, trophy] : children(file.root, "jiangbei")) {
        const std::string what = "jiangbei " + std::to_string(trophy->tag);
        expectShownSprite(*trophy, what);
        EXPECT_EQ(trophy->scale, engine::Vec2(1, 1)) << what << ": the pop-in ends at scale 1";
        // All five trophies share this one spot, so they lie over each other in the file.
        EXPECT_EQ(trophy->position, glows.front().second->position) << what << " stands in the glow";
        // A higher index is drawn later, and so on top.
        EXPECT_GT(index, glows.front().first) << what << " is drawn over the glow";
        pictures.insert(trophy->picture);
    }
    EXPECT_EQ(pictures.size(), static_cast<std::size_t>(kTrophyCount));
}

}  // namespace
