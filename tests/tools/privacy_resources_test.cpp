// The resources of the privacy consent, the policy viewer and button, and the stand-in web service, as the
// build leaves them in the run-time resource folder.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/io/plist_reader.h"
#include "engine/nodefile/node_file_parser.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/built_resources.h"
#include "tests/tools/mp3_frames.h"

namespace {

namespace fs = std::filesystem;

using tools_testing::findChild;
using tools_testing::kBuiltRoot;
using tools_testing::pictureSize;

// The name is relative to the built resource root. Faults are left in the result for the caller to
// check before it relies on the tree.
engine::NodeFileParser::Result parsed(const std::string& name) {
    return engine::NodeFileParser::parse(testing_support::readBytes(kBuiltRoot / name));
}

// Hit-tested nodes need a real size: a sprite has its picture's. The code sets the looks' visibility.
void expectSprite(const engine::NodeDescription* node, const std::string& what, bool shown = true) {
    // A fatal check returns from this function only, before the lines below can read a null node.
    ASSERT_NE(node, nullptr) << what;
    EXPECT_EQ(node->kind, engine::NodeKind::Sprite) << what;
    // With `shown` false the node's visibility is left unchecked; it is not required to be hidden.
    if (shown) {
        EXPECT_TRUE(node->visible) << what;
    }
    EXPECT_EQ(node->opacity, 255) << what;
    EXPECT_NE(pictureSize(kBuiltRoot / node->picture), std::make_pair(0, 0)) << what << ": " << node->picture;
}

TEST(PrivacyResourcesTest, ConsentDialogHasItsBodyAndThreeButtons) {
    const auto file = parsed("yinsizhengce_res/yinsi_view_shu.csb");
    ASSERT_TRUE(file.faults.empty());
    // The dialog is expected to be still: its file carries no timeline.
    EXPECT_FALSE(file.timeline.has_value());
    const engine::NodeDescription* di = findChild(file.root, "di");
    expectSprite(di, "di");
    // The buttons are looked up under "di" and not under the root, so moving them out of it would
    // fail here.
    for (const char* name : {"agree", "disagree", "yinsi_lianjie"}) expectSprite(findChild(*di, name), name);
}

TEST(PrivacyResourcesTest, ViewerFilesHaveTheLabelTheBarAndTheCloseButton) {
    const auto background = parsed("yinsizhengcekuang/yinsizhengcekuang_shu_bj.csb");
    ASSERT_TRUE(background.faults.empty());
    EXPECT_FALSE(background.root.children.empty());

    const auto content = parsed("yinsizhengcekuang/yinsizhengcekuang_shu.csb");
    ASSERT_TRUE(content.faults.empty());
    const engine::NodeDescription* info = findChild(content.root, "info");
    ASSERT_NE(info, nullptr);
    // The text must be a label drawn with a font file. A bitmap font is refused, and the font's
    // path is resolved from the built resource root.
    EXPECT_EQ(info->kind, engine::NodeKind::Label);
    EXPECT_FALSE(info->bitmapFont);
    EXPECT_TRUE(fs::is_regular_file(kBuiltRoot / info->font)) << info->font;

    const auto close = parsed("yinsizhengcekuang/yinsizhengcekuang_shu_close.csb");
    ASSERT_TRUE(close.faults.empty());
    expectSprite(findChild(close.root, "close"), "close");
    expectSprite(findChild(close.root, "tiao"), "tiao");
    // A higher z draws later, so the button must exceed the bar strictly; equal values fail.
    EXPECT_GT(findChild(close.root, "close")->z, findChild(close.root, "tiao")->z)
        << "the button draws over the bar";

    EXPECT_EQ(pictureSize(kBuiltRoot / "yinsizhengcekuang/video_loading.png"), std::make_pair(120, 120));
    EXPECT_EQ(pictureSize(kBuiltRoot / "common/hei.png"), std::make_pair(10, 10));
}

TEST(PrivacyResourcesTest, PolicyButtonsHoldTheirLooksByTag) {
    for (const char* name :
         {"yinsizhengce/yinsizhengce_shuping.csb", "yinsizhengce/yinsizhengce_hengping.csb"}) {
        // Adds the file's name to failures reported inside this loop, including those from
        // expectSprite, which knows only the look.
        SCOPED_TRACE(name);
        const auto file = parsed(name);
        ASSERT_TRUE(file.faults.empty());
        const engine::NodeDescription* looks = findChild(file.root, "yinsizhengce");
        ASSERT_NE(looks, nullptr);
        std::vector<int> tags;
        for (const engine::NodeDescription& look : looks->children) {
            // Only the look tagged 1 has to be visible as loaded. The other must still be an
            // opaque sprite with a real picture.
            expectSprite(&look, look.picture, look.tag == 1);
            tags.push_back(look.tag);
        }
        // The tags are compared as a list, so the looks must number exactly two and stand in this
        // order.
        EXPECT_EQ(tags, (std::vector<int>{1, 2}));
    }
}

TEST(PrivacyResourcesTest, DialogSoundsAreShortPlainMp3) {
    for (const char* name :
         {"yinsizhengce_res/tanchukuang.mp3", "yinsizhengce_res/tanjinkuang.mp3", "sound/doudou.mp3"}) {
        const tools_testing::Mp3Summary mp3 =
            tools_testing::walkMp3(testing_support::readBytes(kBuiltRoot / name));
        // The walk must step from frame to frame and end exactly on the last byte, so stray or
        // cut-off data makes the file invalid.
        EXPECT_TRUE(mp3.valid) << name;
        // A tag at either end also breaks the walk, as its first letter is not a sync byte.
        // Checking it separately shows the cause in the failure.
        EXPECT_FALSE(mp3.hasId3) << name;
        // Length is counted in frames of 1152 samples. At 44100 Hz a frame lasts about 0.026 s, so
        // these limits allow 4 to 57 frames.
        EXPECT_GT(mp3.seconds(), 0.1) << name;
        EXPECT_LT(mp3.seconds(), 1.5) << name;
    }
}

TEST(PrivacyResourcesTest, ServiceCatalogueNamesAnIconForEveryApp) {
    const std::string name = "service/catalogue.plist";
    const engine::Value catalogue =
        engine::PlistReader::readString(testing_support::readBytes(kBuiltRoot / name), name);
    ASSERT_TRUE(catalogue.isValueMap());
    const engine::ValueMap& top = catalogue.asValueMap();
    // All three keys are confirmed here because at() below throws for a missing one.
    ASSERT_TRUE(top.count("apps") && top.count("lists") && top.count("policy"));
    for (const auto& [key, app] : top.at("apps").asValueMap()) {
        const engine::ValueMap& fields = app.asValueMap();
        ASSERT_TRUE(fields.count("icon")) << key;
        // The catalogue gives only the icon's file name, which is resolved under service/icons.
        // Each icon must be exactly 180 x 180.
        EXPECT_EQ(pictureSize(kBuiltRoot / "service/icons" / fields.at("icon").asString()),
                  std::make_pair(180, 180))
            << key;
    }
    // The lists are keyed by text, not by number. A missing key makes at() throw, which GoogleTest
    // reports as a failure of this test.
    for (const char* type : {"1", "2", "5"}) {
        EXPECT_FALSE(top.at("lists").asValueMap().at(type).asValueVector().empty()) << type;
    }
    // The policy is expected to be HTML, so at least one closing paragraph tag must be present;
    // plain text would fail.
    EXPECT_NE(top.at("policy").asString().find("</p>"), std::string::npos);
}

}  // namespace
