#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

#include "game/salon/classic/zhi_zuo_tou_fa_ran_fa_list_view.h"
#include "game/salon/classic/zhi_zuo_tou_shi_tool_view.h"
#include "game/salon/classic/zhi_zuo_tou_shi_view.h"
#include "tests/tools/built_resources.h"

namespace {

using tools_testing::kBuiltRoot;

// A picture shown larger than it was drawn looks soft and jagged, so the things a player picks from a
// tray or a list are drawn at least as large as they are shown.
constexpr float kLargestScale = 1.0f + 1e-4f;
constexpr const char* kTrayName = "tool";
constexpr const char* kTrayBackdropName = "bg";

struct Oversized {
    std::string file;
    std::string path;
    float scale;
};

// Sprites below a tray (the tray's backdrop aside), with the scale they are drawn at within the file.
void collectTraySprites(const engine::NodeDescription& node, const std::string& path, float scale,
                        bool inTray, const std::string& file, std::vector<Oversized>* found) {
    const float drawn = scale * std::max(std::abs(node.scale.x), std::abs(node.scale.y));
    const bool tray = inTray || node.name == kTrayName;
    if (tray && !node.picture.empty() && node.name != kTrayBackdropName && drawn > kLargestScale) {
        found->push_back({file, path + "/" + node.name, drawn});
    }
    for (const engine::NodeDescription& child : node.children) {
        collectTraySprites(child, path + "/" + node.name, drawn, tray, file, found);
    }
}

std::vector<std::filesystem::path> builtNodeFiles() {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(kBuiltRoot)) {
        if (entry.is_regular_file() && entry.path().extension() == ".csb") files.push_back(entry.path());
    }
    return files;
}

TEST(TrayPictureScaleTest, NoTrayPictureIsDrawnAboveItsPicturesSize) {
    std::vector<Oversized> found;
    int trays = 0;
    for (const std::filesystem::path& path : builtNodeFiles()) {
        const std::string name = std::filesystem::relative(path, kBuiltRoot).string();
        const engine::NodeFileParser::Result file = tools_testing::loadNodeFile(name);
        const engine::NodeDescription& root = file.root;
        // The root's scale is the window fit the loader sets; what the file itself scales starts below it.
        for (const engine::NodeDescription& child : root.children) {
            collectTraySprites(child, root.name, 1, false, name, &found);
        }
        if (tools_testing::findChild(root, kTrayName) != nullptr) ++trays;
    }
    EXPECT_GT(trays, 0) << "no tray file found";
    for (const Oversized& o : found) ADD_FAILURE() << o.file << ": " << o.path << " is drawn at " << o.scale;
}

TEST(TrayPictureScaleTest, PicturesTheCodePutsInTraysAndListsAreDrawnAtMostAtTheirSize) {
    const engine::NodeFileParser::Result file = tools_testing::loadNodeFile("3.csb");
    const engine::NodeDescription* gemTray = tools_testing::findChild(file.root, "zhubao");
    ASSERT_NE(gemTray, nullptr);
    const struct {
        const char* what;
        float scale;
    } made[] = {
        {"a gem waiting in the ornament's tray",
         std::max(std::abs(gemTray->scale.x), std::abs(gemTray->scale.y)) * ZhiZuoTouShiView::kGemTrayScale},
        {"an ornament in the ornament bar", ZhiZuoTouShiToolView::kIconScale},
        {"a colour in the dye strip", ZhiZuoTouFaRanFaListView::kIconScale},
    };
    for (const auto& m : made) EXPECT_LE(m.scale, kLargestScale) << m.what;
}

}  // namespace
