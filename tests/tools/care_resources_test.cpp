// The resources of customer 3's screens (hair care, the new hairstyle choice, new hair making and its
// panels), as the build leaves them: what their code expects of the node files and pictures.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "engine/nodefile/node_file_parser.h"
#include "tests/tools/built_resources.h"

namespace {

using engine::NodeDescription;
using tools_testing::builtPictureSize;
using tools_testing::children;
using tools_testing::findBuilt;
using tools_testing::findChild;
using tools_testing::loadNodeFile;

// Every picture a node names is built.
void expectPicturesBuilt(const std::string& file, const NodeDescription& node) {
    if (!node.picture.empty()) {
        EXPECT_FALSE(findBuilt(node.picture).empty()) << file << ": " << node.picture;
    }
    // Passes `file` down unchanged, so that a failure at any depth still names the node file it
    // came from.
    for (const NodeDescription& child : node.children) expectPicturesBuilt(file, child);
}

TEST(CareResources, EveryNodeFileParsesAndNamesBuiltPictures) {
    std::vector<std::string> files = {"new_huli_bj.csb",
                                      "new_huli.csb",
                                      "new_huli_ui.csb",
                                      "new_huli_biao_animate.csb",
                                      "new_huli_shizi.csb",
                                      "new_xuanze_bj.csb",
                                      "new_xuanze.csb",
                                      "new_faxing_bj.csb",
                                      "new_faxing.csb",
                                      "new_faxing_ui.csb",
                                      "new_faxing_shuzi_animate.csb",
                                      "new_faxing_zhibanjia_animate.csb",
                                      "list2.csb"};
    // Animation files per style, indexed by style - 1: style 2 adds new_faxing_2_1_animate.csb up
    // to new_faxing_2_12_animate.csb, and the four styles add 45 in all.
    const int paths[] = {8, 12, 14, 11};
    for (int style = 1; style <= 4; ++style) {
        files.push_back("new_faxing_" + std::to_string(style) + ".csb");
        for (int k = 1; k <= paths[style - 1]; ++k)
            files.push_back("new_faxing_" + std::to_string(style) + "_" + std::to_string(k) + "_animate.csb");
    }
    // loadNodeFile() records a missing or faulty file without stopping, so one run reports on the
    // whole list. Its temporary result lives until the call returns, which keeps the root
    // reference valid.
    for (const std::string& file : files) expectPicturesBuilt(file, loadNodeFile(file).root);
}

TEST(CareResources, EveryDebrisHasATagOfItsOwnSharedOnlyWithItsShadow) {
    // Kept in a local because `debris` and the pieces found below it point into this tree.
    const engine::NodeFileParser::Result file = loadNodeFile("new_huli.csb");
    const NodeDescription* debris = findChild(file.root, "zawu");
    ASSERT_NE(debris, nullptr);
    std::set<int> tags;
    for (const auto& [index, piece] : children(*debris, "zawu"))
        EXPECT_TRUE(tags.insert(piece->tag).second) << "tag " << piece->tag << " twice";
    // Pieces and shadows are siblings under the outer "zawu" node, told apart by name alone.
    EXPECT_EQ(children(*debris, "yingzi").size(), children(*debris, "zawu").size());
    // Equal counts would not notice a shadow whose tag belongs to no piece, so each one is looked
    // up as well.
    for (const auto& [index, shadow] : children(*debris, "yingzi")) EXPECT_EQ(tags.count(shadow->tag), 1u);
    // With no pieces and no shadows the loops would not run and 0 would equal 0; this makes an
    // empty group fail.
    EXPECT_FALSE(tags.empty());
}

TEST(CareResources, TheHairstyleChoiceHoldsOnlyFourTaggedCardsWithTicks) {
    const NodeDescription root = loadNodeFile("new_xuanze.csb").root;
    // Must be an ASSERT, since the loop indexes children 0 to 3 directly.
    ASSERT_EQ(root.children.size(), 4u);
    for (int tag = 1; tag <= 4; ++tag) {
        // Child order is fixed too: the card at index 0 carries tag 1, the one at index 3 tag 4.
        EXPECT_EQ(root.children[tag - 1].tag, tag);
        EXPECT_NE(findChild(root.children[tag - 1], "duigou"), nullptr);
    }
}

TEST(CareResources, EachStageShowsItsLocksAndEveryPathHasDots) {
    const int paths[] = {8, 12, 14, 11};
    for (int style = 1; style <= 4; ++style) {
        const std::string n = std::to_string(style);
        // Copied by value, as the parsed file it is found in is a temporary that ends with this
        // statement.
        const NodeDescription hints = *findChild(loadNodeFile("new_faxing_" + n + ".csb").root, "tishi");
        ASSERT_EQ(hints.children.size(), static_cast<std::size_t>(paths[style - 1])) << n;
        for (int k = 1; k <= paths[style - 1]; ++k) {
            const NodeDescription* path = findChild(hints, "tishi" + std::to_string(k));
            ASSERT_NE(path, nullptr) << n << "/" << k;
            EXPECT_GE(path->children.size(), 2u) << n << "/" << k;
            const auto stage = loadNodeFile("new_faxing_" + n + "_" + std::to_string(k) + "_animate.csb");
            // Stage k holds k + 1 direct children, so new_faxing_1_3_animate.csb must have 4.
            EXPECT_EQ(stage.root.children.size(), static_cast<std::size_t>(k + 1)) << n << "/" << k;
        }
    }
}

TEST(CareResources, TheDyeColoursMatchTheirBasePictureInSize) {
    for (int style : {1, 4}) {
        const std::string folder = "n_faxing/faxing" + std::to_string(style) + "/";
        const auto base = builtPictureSize(folder + "toufa0.png");
        // A missing picture measures (0, 0), so without this a missing base and missing dyes would
        // compare as equal.
        ASSERT_GT(base.first, 0);
        for (int colour = 1; colour <= 8; ++colour)
            EXPECT_EQ(builtPictureSize(folder + "ranse" + std::to_string(colour) + ".png"), base) << colour;
    }
    for (int n = 1; n <= 8; ++n) {
        // A width of 0 covers both a picture that is not built and one that SDL_image cannot
        // decode, which is stricter than finding the file.
        for (const std::string& picture : {"n_faxing/zhuangshi/toushi" + std::to_string(n) + ".png",
                                           "n_faxing/ui/ranse" + std::to_string(n) + ".png",
                                           "n_faxing/ui/toushi_ui" + std::to_string(n) + ".png"})
            EXPECT_GT(builtPictureSize(picture).first, 0) << picture;
    }
}

}  // namespace
