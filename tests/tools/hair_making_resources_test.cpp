// The resources of the hair-making screen (washing, the six hairstyles, dyeing), as the build leaves them.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdlib>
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
using engine::NodeDescription;
using engine::NodeKind;
using File = engine::NodeFileParser::Result;

using tools_testing::builtPictureSize;
using tools_testing::findBuilt;
using tools_testing::loadNodeFile;
using tools_testing::loadPicture;
using tools_testing::Picture;

constexpr int kHairstyles = 6;
constexpr int kDyes = 8;

/// What each hairstyle's files must hold.
struct Hairstyle {
    int paths;               ///< hint paths "tishi1".."tishi<paths>"
    int locks;               ///< lock sprites "fa<k>" the hair grows by (style 5's last path is the cut)
    const char* curlTarget;  ///< the curler's target in "toufa", or null
    bool curls;              ///< three "juanfa" for the flat iron, and the bar "jindu" > "pro"
    bool clip;               ///< the clip target "faqia"
    bool hairTie;            ///< the hair-tie target "pijin"
    std::vector<std::string> finishes;  ///< the hair animations besides the path ones
};

// Style t sits at index t - 1. Where a curl target is given, its number is one past the last path:
// 12 paths go with "toufa13", 15 with "toufa16". The fifth row is the one with fewer locks than
// paths, 9 against 10.
const Hairstyle kStyles[kHairstyles] = {
    {12, 12, "toufa13", false, false, false, {"2_toufa_1_13_animate.csb"}},
    {7, 7, "toufa8", true, false, false, {"2_toufa_2_8_animate.csb"}},
    {8, 8, nullptr, false, true, false, {}},
    {10, 10, "toufa11", false, false, true, {"2_toufa_4_1_2_animate.csb", "2_toufa_4_11_animate.csb"}},
    {10, 9, nullptr, true, true, false, {}},
    {15, 15, "toufa16", false, true, false, {"2_toufa_6_16_animate.csb"}},
};

std::string number(int n) {
    return std::to_string(n);
}

/// Whether every pixel of a picture found through the search paths is fully transparent.
bool isClear(const std::string& name) {
    const Picture picture = loadPicture(findBuilt(name));
    // A missing or undecodable picture has no bytes; without this return the loop would find
    // nothing opaque and report it as clear.
    if (picture.rgba.empty()) return false;
    for (std::size_t alpha = 3; alpha < picture.rgba.size(); alpha += 4) {
        if (picture.rgba[alpha] != 0) return false;
    }
    return true;
}

// Looks at direct children only and keeps their order; an empty result is a normal answer. The
// pointers refer into parent.children, so the loaded file has to stay alive while they are used.
std::vector<const NodeDescription*> named(const NodeDescription& parent, const std::string& name) {
    std::vector<const NodeDescription*> found;
    for (const NodeDescription& child : parent.children) {
        if (child.name == name) found.push_back(&child);
    }
    return found;
}

/// The one child of that name; a failure (and a stand-in empty node) when there is none or several.
const NodeDescription& child(const NodeDescription& parent, const std::string& name) {
    static const NodeDescription kNone;
    const auto found = named(parent, name);
    EXPECT_EQ(found.size(), 1u) << "children named \"" << name << "\" of \"" << parent.name << "\"";
    return found.size() == 1 ? *found.front() : kNone;
}

/// A node the code hit-tests: shown or shown by the code, touchable, with a built picture.
void expectTouchableSprite(const NodeDescription& node, const std::string& what) {
    EXPECT_EQ(node.kind, NodeKind::Sprite) << what;
    EXPECT_GT(node.opacity, 0) << what;
    const auto size = builtPictureSize(node.picture);
    EXPECT_GT(size.first, 0) << what << ": " << node.picture;
}

/// A plain node the code hit-tests needs a content size of its own.
void expectHitArea(const NodeDescription& node, const std::string& what) {
    EXPECT_EQ(node.kind, NodeKind::Node) << what;
    // The size must be tested before it is dereferenced. On failure ASSERT_TRUE leaves just this
    // helper; the calling test carries on.
    ASSERT_TRUE(node.size) << what;
    EXPECT_GT(node.size->width, 0) << what;
    EXPECT_GT(node.size->height, 0) << what;
}

/// The names of the root's children that some track of the timeline reaches (the track's first index).
std::set<std::string> keyedRootChildren(const File& file) {
    std::set<std::string> keyed;
    if (!file.timeline) return keyed;
    for (const engine::TimelineTrack& track : file.timeline->tracks) {
        // An empty path reaches no child of the root. Otherwise the first index picks the root's
        // child and deeper indices are dropped: a track with path {2, 0} counts for root child 2.
        // Several tracks on one child give one entry.
        if (!track.path.empty()) keyed.insert(file.root.children[track.path.front()].name);
    }
    return keyed;
}

class HairMakingResourcesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { IMG_Init(IMG_INIT_PNG); }
};

// Gathers fixed names first, then those built from a number: style 4 adds "2_toufa_4.csb",
// "2/2/faxing_ui4.png" and its two finishes. The animations of the single paths are left to
// PathAnimationsGrowTheHairOneLockAtATime, which loads them.
TEST_F(HairMakingResourcesTest, EveryNamedResourceIsBuilt) {
    std::vector<std::string> files = {"2_bj.csb",         "2.csb",
                                      "2_ui.csb",         "2_jiandao_animate.csb",
                                      "2_toufa_ui.csb",   "2_toufa_faxing.csb",
                                      "list2.csb",        "2/1/gongju1.png",
                                      "2/1/gongju3.png",  "2/1/gongju4.png",
                                      "2/1/gongju5.png",  "2/1/gongju6.png",
                                      "2/1/gongju9.png",  "2/1/gongju11.png",
                                      "2/1/gongju12.png", "2/1/6/4.png",
                                      "2/1/5/8.png",      "2/1/4/pijin.png",
                                      "pentou.plist",     "chuifengji.plist",
                                      "diaofa.plist",     "paopao.plist",
                                      "penshui.plist",    "daojuchuxian.mp3",
                                      "doudou.mp3",       "shutoufa.mp3",
                                      "pentou.mp3",       "chuifengji.mp3",
                                      "jiandao.mp3",      "pengwu.mp3"};
    for (int t = 1; t <= kHairstyles; ++t) {
        files.push_back("2_toufa_" + number(t) + ".csb");
        files.push_back("2/2/faxing_ui" + number(t) + ".png");
        for (const std::string& finish : kStyles[t - 1].finishes) files.push_back(finish);
    }
    for (int n = 1; n <= kDyes; ++n) files.push_back("2/2/yanse_ui" + number(n) + ".png");
    for (const std::string& name : files) EXPECT_FALSE(findBuilt(name).empty()) << name;
}

TEST_F(HairMakingResourcesTest, BothCustomersHoldTheirWashingLayers) {
    const File file = loadNodeFile("2.csb");
    expectTouchableSprite(child(file.root, "panzi"), "the clip tray");
    EXPECT_GT(child(file.root, "panzi").position.x, 0) << "the tray comes in from its mirrored x";
    for (const char* name : {"guke1", "guke2"}) {
        SCOPED_TRACE(name);
        const NodeDescription& customer = child(file.root, name);
        expectTouchableSprite(customer, name);
        for (const char* layer : {"zhaqi", "ganfa", "shifa", "jianfa", "zhengqi"}) {
            expectTouchableSprite(child(customer, layer), layer);
        }
        // Called for its own expectation: the node must be there exactly once, and nothing else
        // about it is required.
        child(customer, "luan");
        const NodeDescription& tiedUp = child(customer, "zhaqi");
        EXPECT_EQ(tiedUp.opacity, 255) << "the tap is offered only at 255";
        // Without this the loop over the clips would pass on a node that has none.
        EXPECT_FALSE(tiedUp.children.empty());
        for (const NodeDescription& clip : tiedUp.children) {
            EXPECT_EQ(clip.name, "faqia");
            expectTouchableSprite(clip, "a clip");
            EXPECT_EQ(clip.opacity, 255) << "a clip in the hair";
        }
        const NodeDescription& drops = child(customer, "shui");
        // At the origin and at scale 1 the group adds no offset or stretch: a drop at (30, 40) in
        // the group is at (30, 40) in the customer too.
        EXPECT_EQ(drops.position, engine::Vec2())
            << "dryer copies take the drops' own positions in the customer";
        EXPECT_EQ(drops.scale, engine::Vec2(1, 1));
        for (const char* group : {"paopao", "shui", "tishi"}) {
            const NodeDescription& parts = child(customer, group);
            EXPECT_GE(parts.children.size(), 3u) << group;
            for (const NodeDescription& part : parts.children) expectTouchableSprite(part, group);
        }
    }
}

TEST_F(HairMakingResourcesTest, ToolBarsHoldEveryToolOnItsFirstPage) {
    const std::pair<const char*, std::vector<std::string>> bars[] = {
        {"2_ui.csb", {"xifaye", "pentou", "chuifengji", "jiandao", "shuzi"}},
        {"2_toufa_ui.csb",
         {"juanfaqi", "shuzi", "zhijiaban", "dingxingji", "fajia_hua", "faqia_wangguan", "pijin",
          "jiandao"}}};
    for (const auto& [file, tools] : bars) {
        const File bar = loadNodeFile(file);
        const NodeDescription& page = child(child(bar.root, "tool"), "tool1");
        // The equal count and the lookup of each name together mean that the page holds exactly
        // these tools, once each: an extra node fails here, a missing or doubled one in child().
        ASSERT_EQ(page.children.size(), tools.size()) << file;
        for (const std::string& tool : tools) {
            const NodeDescription& node = child(page, tool);
            expectTouchableSprite(node, std::string(file) + " > " + tool);
            EXPECT_GT(node.position.x, 0) << tool << " comes in from its mirrored x";
        }
        EXPECT_EQ(keyedRootChildren(bar).count("tool"), 0u) << file << ": the tools are the code's";
    }
}

TEST_F(HairMakingResourcesTest, EachHairstyleHoldsItsPathsTargetsAndDyeSprite) {
    for (int t = 1; t <= kHairstyles; ++t) {
        const Hairstyle& style = kStyles[t - 1];
        const std::string file = "2_toufa_" + number(t) + ".csb";
        SCOPED_TRACE(file);
        const File loaded = loadNodeFile(file);
        const NodeDescription& hair = child(loaded.root, "toufa");
        // The curls share one name, so they are counted with named(); child() would report a
        // failure for three as well as for none.
        EXPECT_EQ(named(hair, "juanfa").size(), style.curls ? 3u : 0u);
        for (const NodeDescription* curl : named(hair, "juanfa")) {
            expectTouchableSprite(*curl, "a curl");
            EXPECT_EQ(curl->opacity, 255);
        }
        if (style.curlTarget != nullptr) expectHitArea(child(hair, style.curlTarget), style.curlTarget);

        const NodeDescription& paths = child(loaded.root, "tishi");
        // Stops before the lookups when the count is off. With the count right and each of
        // "tishi1" to "tishi<paths>" found once, no other node can be in the group.
        ASSERT_EQ(paths.children.size(), static_cast<std::size_t>(style.paths));
        for (int k = 1; k <= style.paths; ++k) {
            const NodeDescription& path = child(paths, "tishi" + number(k));
            EXPECT_GE(path.children.size(), 2u) << "points of path " << k;
            for (const NodeDescription& point : path.children) expectTouchableSprite(point, "a point");
        }
        if (style.curls) {
            EXPECT_EQ(child(child(loaded.root, "jindu"), "pro").kind, NodeKind::LoadingBar);
        }
        // Checked in both directions: styles 3, 5 and 6 need one "faqia", the others must have
        // none.
        EXPECT_EQ(named(loaded.root, "faqia").size(), style.clip ? 1u : 0u);
        if (style.clip) expectTouchableSprite(child(loaded.root, "faqia"), "the clip target");
        if (style.hairTie) expectHitArea(child(loaded.root, "pijin"), "the hair-tie target");

        const NodeDescription& dye = child(loaded.root, "yanse");
        EXPECT_EQ(dye.kind, NodeKind::Sprite);
        EXPECT_EQ(dye.picture, "2/1/" + number(t) + "/yanse0.png");
        EXPECT_EQ(dye.scale, engine::Vec2(1, 1)) << "the brush paints one picture pixel per unit";
        // An empty set means that no track reaches a root child or anything below one; a file with
        // no timeline passes too.
        EXPECT_TRUE(keyedRootChildren(loaded).empty()) << "the looping timeline leaves the state alone";
    }
}

TEST_F(HairMakingResourcesTest, PathAnimationsGrowTheHairOneLockAtATime) {
    for (int t = 1; t <= kHairstyles; ++t) {
        const Hairstyle& style = kStyles[t - 1];
        for (int k = 1; k <= style.paths; ++k) {
            const std::string file = "2_toufa_" + number(t) + "_" + number(k) + "_animate.csb";
            SCOPED_TRACE(file);
            const File animation = loadNodeFile(file);
            ASSERT_TRUE(animation.timeline) << "played once, it holds its last frame";
            // Animation k holds the locks of the first k paths, capped by the style's number of
            // locks. For style 1, k = 3 needs fa1 to fa3 and no fa4. Style 5 has 10 paths but 9
            // locks, so k = 10 still needs fa1 to fa9 and no fa10.
            const int locks = std::min(k, style.locks);
            for (int j = 1; j <= locks; ++j) child(animation.root, "fa" + number(j));
            EXPECT_TRUE(named(animation.root, "fa" + number(locks + 1)).empty());
            // The newest lock must have a track of its own. In style 5 the cut at k = 10 adds no
            // lock, so it is skipped here.
            if (k <= style.locks) {
                EXPECT_EQ(keyedRootChildren(animation).count("fa" + number(k)), 1u)
                    << "lock k combs into place";
            }
        }
        for (const std::string& finish : style.finishes) {
            const File animation = loadNodeFile(finish);
            EXPECT_TRUE(animation.timeline) << finish;
        }
    }
}

TEST_F(HairMakingResourcesTest, DyePicturesAreTwinsOfTheirClearBase) {
    for (int t = 1; t <= kHairstyles; ++t) {
        const std::string folder = "2/1/" + number(t) + "/";
        const auto base = builtPictureSize(folder + "yanse0.png");
        // A missing picture measures (0, 0), so a folder with neither base nor twins would pass
        // the comparisons below; the positive width rules that out.
        EXPECT_GT(base.first, 0) << folder;
        EXPECT_TRUE(isClear(folder + "yanse0.png")) << "the dye shows only where it is painted";
        for (int c = 1; c <= kDyes; ++c) {
            EXPECT_EQ(builtPictureSize(folder + "yanse" + number(c) + ".png"), base)
                << folder << "yanse" << c;
        }
        EXPECT_EQ(builtPictureSize(folder + "di.png"), base) << "the hair layers share the dye's canvas";
    }
}

/// Where a picture pixel of one centred sprite falls on another sibling sprite's picture, both as the
/// back view of the customer dress-up places them.
struct SpritePlacement {
    // Position and scale come from the node, width and height from its decoded picture. Both
    // conversions put the picture's centre on the position and take no rotation into account.
    // toPixel divides by the scale, so neither part of it may be 0.
    engine::Vec2 position;
    engine::Vec2 scale;
    int width = 0;
    int height = 0;

    /// The parent point of pixel (x, y), rows from the top.
    engine::Vec2 toParent(int x, int y) const {
        // The added half moves to the pixel's centre, and y is flipped because picture rows run
        // down while the parent's y runs up. For a 100 by 100 picture at the origin with scale 1,
        // pixel (0, 0) lies at (-49.5, 49.5).
        return {position.x + (x + 0.5f - width / 2.0f) * scale.x,
                position.y - (y + 0.5f - height / 2.0f) * scale.y};
    }
    /// The pixel under a parent point; false when it lies outside the picture.
    bool toPixel(engine::Vec2 point, int* x, int* y) const {
        const float px = (point.x - position.x) / scale.x + width / 2.0f;
        const float py = height / 2.0f - (point.y - position.y) / scale.y;
        // Tested before the casts, since truncation would turn -0.5 into 0 and accept a point just
        // outside. When this returns false, x and y keep their old values.
        if (px < 0 || py < 0 || px >= width || py >= height) return false;
        *x = static_cast<int>(px);
        *y = static_cast<int>(py);
        return true;
    }
};

SpritePlacement placementOf(const NodeDescription& node, const Picture& picture) {
    return {node.position, node.scale, picture.width, picture.height};
}

/// Whether a pixel is the flat natural hair colour, the colour the hair is styled in before any dye.
bool isUndyedHair(const std::array<unsigned char, 4>& pixel) {
    constexpr int kNatural[3] = {0xc9, 0x8a, 0x4b};
    constexpr int kTolerance = 6;
    if (pixel[3] < 250) return false;
    for (int i = 0; i < 3; ++i) {
        // Each channel may be off by up to 6 either way, so red passes from 195 to 207. The bytes
        // are promoted to int before the subtraction, so the difference can be negative and needs
        // abs.
        if (std::abs(pixel[i] - kNatural[i]) > kTolerance) return false;
    }
    return true;
}

// Lays each dyed hairstyle over the back of both customers and counts the body pixels in the
// natural hair colour that stay visible. A pixel goes from the body picture to the shared parent
// and from there into the hair picture, so differing positions and scales are accounted for. This
// works because both nodes are direct children of the same view.
TEST_F(HairMakingResourcesTest, ADyedHairstyleSeenFromBehindShowsNoUndyedHair) {
    const File back = loadNodeFile("4.csb");
    const NodeDescription& view = child(back.root, "guke_fan");
    constexpr int kDyesAwayFromTheNaturalColour[] = {3, 4, 5, 6, 7, 8};
    for (const char* customer : {"guke1", "guke2"}) {
        const NodeDescription& body = child(view, customer);
        const Picture bodyPicture = loadPicture(findBuilt(body.picture));
        ASSERT_FALSE(bodyPicture.rgba.empty()) << body.picture;
        const SpritePlacement bodyPlace = placementOf(body, bodyPicture);
        for (const auto& [index, hair] : tools_testing::children(view, "toufa")) {
            for (int c : kDyesAwayFromTheNaturalColour) {
                // The node's tag serves as the hairstyle number: tag 3 with dye 5 gives
                // "2/1/3/yanse5.png", whatever picture the node itself names.
                const std::string dyed = "2/1/" + number(hair->tag) + "/yanse" + number(c) + ".png";
                SCOPED_TRACE(std::string(customer) + " under " + dyed);
                const Picture hairPicture = loadPicture(findBuilt(dyed));
                ASSERT_FALSE(hairPicture.rgba.empty());
                const SpritePlacement hairPlace = placementOf(*hair, hairPicture);
                int undyed = 0;
                for (int y = 0; y < bodyPicture.height; ++y) {
                    for (int x = 0; x < bodyPicture.width; ++x) {
                        if (!isUndyedHair(bodyPicture.at(x, y))) continue;
                        int hx = 0, hy = 0;
                        // toPixel has to come first: hx and hy are set only if it returns true,
                        // and at() does not check its range. From alpha 128 up the hair counts as
                        // covering.
                        const bool covered = hairPlace.toPixel(bodyPlace.toParent(x, y), &hx, &hy) &&
                                             hairPicture.at(hx, hy)[3] >= 128;
                        if (!covered) ++undyed;
                    }
                }
                EXPECT_EQ(undyed, 0) << "pixels of undyed hair beside the dyed hairstyle";
            }
        }
    }
}

/// A dye base, the colour twins the brush takes from, and the hair drawn under the painted sprite.
struct DyeBase {
    std::string base;
    std::string twinPrefix;  ///< twin c is twinPrefix + c + ".png"
    std::string under;
};

/// Perceived lightness of a colour, 0-255.
double lightness(const std::array<unsigned char, 4>& pixel) {
    return 0.299 * pixel[0] + 0.587 * pixel[1] + 0.114 * pixel[2];
}

// Works out a stroke's colour for each pixel and compares it with the hair below and the dye. The
// base's red, green and blue enter the blend whatever its alpha is, so black stored in its clear
// pixels would show up as a dark rim.
TEST_F(HairMakingResourcesTest, AFirstBrushStrokeOnADyeBaseFadesIntoColourNotIntoBlack) {
    std::vector<DyeBase> bases;
    for (int t = 1; t <= kHairstyles; ++t) {
        const std::string folder = "2/1/" + number(t) + "/";
        bases.push_back({folder + "yanse0.png", folder + "yanse", folder + "yanse1.png"});
    }
    for (int t : {1, 4}) {
        const std::string folder = "n_faxing/faxing" + number(t) + "/";
        bases.push_back({folder + "toufa0.png", folder + "ranse", folder + "wancheng.png"});
    }
    // The blend pass's weights on the picture painted and on its colour twin.
    constexpr double kKept = 0.6;
    constexpr double kTaken = 0.4;
    // Slack for rounding: the two weights add up to 1 and the cast cuts off less than 1 per
    // channel, so a blend of equal colours loses less than 1 in lightness.
    constexpr double kTolerance = 3;
    for (const DyeBase& dye : bases) {
        const Picture base = loadPicture(findBuilt(dye.base));
        const Picture under = loadPicture(findBuilt(dye.under));
        ASSERT_FALSE(base.rgba.empty()) << dye.base;
        // The loops run over the base's width and height and at() checks no range, so a smaller
        // picture has to stop the test here.
        ASSERT_EQ(under.width, base.width) << dye.under;
        ASSERT_EQ(under.height, base.height) << dye.under;
        for (int c = 1; c <= kDyes; ++c) {
            const std::string twinName = dye.twinPrefix + number(c) + ".png";
            SCOPED_TRACE(dye.base + " with " + twinName);
            const Picture twin = loadPicture(findBuilt(twinName));
            ASSERT_EQ(twin.width, base.width);
            int darkened = 0;
            for (int y = 0; y < base.height; ++y) {
                for (int x = 0; x < base.width; ++x) {
                    const auto dyed = twin.at(x, y);
                    const auto hair = under.at(x, y);
                    // Compares only where dye and hair are both fully opaque, leaving out soft
                    // edges and empty areas.
                    if (dyed[3] < 255 || hair[3] < 255) continue;
                    const auto kept = base.at(x, y);
                    std::array<unsigned char, 4> stroke{};
                    for (int i = 0; i < 3; ++i) {
                        stroke[i] = static_cast<unsigned char>(kKept * kept[i] + kTaken * dyed[i]);
                    }
                    // Take grey hair of 200 and a grey dye of 100. A black base gives 0.6 * 0 +
                    // 0.4 * 100 = 40, and 43 < 100 counts as darkened; a base holding 200 gives
                    // 160 and passes. The darker of the two is the limit, because a blend may
                    // rightly lie anywhere between them.
                    if (lightness(stroke) + kTolerance < std::min(lightness(dyed), lightness(hair)))
                        ++darkened;
                }
            }
            EXPECT_EQ(darkened, 0) << "hair pixels a stroke's edge paints darker than the hair and the dye";
        }
    }
}

TEST_F(HairMakingResourcesTest, CardStripAndCutAnimationHoldWhatTheCodeFinds) {
    expectTouchableSprite(child(loadNodeFile("2_toufa_faxing.csb").root, "faxing_ui"), "the target card");
    const File strip = loadNodeFile("list2.csb");
    expectHitArea(child(strip.root, "quyu"), "the strip's area");
    expectTouchableSprite(child(strip.root, "bg"), "the strip's backing");
    EXPECT_FALSE(strip.timeline);
    // Starts at 2 because picture 1 is the size the others are held to.
    for (int n = 2; n <= kDyes; ++n) {
        EXPECT_EQ(builtPictureSize("2/2/yanse_ui" + number(n) + ".png"),
                  builtPictureSize("2/2/yanse_ui1.png"))
            << n;
    }
    EXPECT_TRUE(loadNodeFile("2_jiandao_animate.csb").timeline);
    EXPECT_TRUE(loadNodeFile("2_bj.csb").timeline) << "loaded looping";
}

TEST_F(HairMakingResourcesTest, ParticlesNameBuiltTextures) {
    for (const char* name :
         {"pentou.plist", "chuifengji.plist", "diaofa.plist", "paopao.plist", "penshui.plist"}) {
        const fs::path path = findBuilt(name);
        ASSERT_FALSE(path.empty()) << name;
        const engine::Value value = engine::PlistReader::readString(testing_support::readBytes(path), name);
        ASSERT_TRUE(value.isValueMap()) << name;
        const std::string texture = value.asValueMap().at("textureFileName").asString();
        // The texture name is resolved against the plist's own folder, not through the search
        // paths, so a picture of that name elsewhere does not count.
        EXPECT_TRUE(fs::is_regular_file(path.parent_path() / texture)) << name << ": " << texture;
    }
}

}  // namespace
