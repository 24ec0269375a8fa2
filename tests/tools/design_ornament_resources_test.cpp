// The resources of the hair design and ornament making screens, as the build leaves them in the run-time
// resource folder: the names, tags and states the screens look up, and the art they rely on.

#include <gtest/gtest.h>

#include <array>
#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "engine/io/plist_reader.h"
#include "engine/nodefile/node_file_parser.h"
#include "tests/support/temp_folder.h"
#include "tests/tools/built_resources.h"
#include "tests/tools/mp3_frames.h"

namespace {

namespace fs = std::filesystem;
using engine::NodeDescription;
using engine::NodeKind;

using tools_testing::findChild;
using tools_testing::kBuiltRoot;
using tools_testing::loadPicture;
using tools_testing::Picture;

// Designs are numbered from 1 to 6 in tags and file names alike. Number 0 is kept for the blank
// card "1/faxing0.png", so loops over designs start at 1 and the loop over card pictures starts at
// 0.
constexpr int kDesigns = 6;
constexpr int kHitPoints = 7;
constexpr int kOrnaments = 12;
constexpr int kGemKinds = 6;
constexpr int kUntraced = 255;
// How much the ornament screen shrinks ornament n into its gift box.
constexpr std::array<float, kOrnaments> kOrnamentBoxScale = {0.74f, 0.68f, 0.46f, 0.6f,  0.52f, 0.35f,
                                                             0.45f, 0.55f, 0.55f, 0.58f, 0.55f, 0.83f};

/// A picture's size in pixels under the resource root; (0, 0) when it does not decode.
std::pair<int, int> pictureSize(const std::string& name) {
    // The call must stay qualified. Where a path converts to std::string by itself, as on POSIX
    // systems, an unqualified call would pick this very function again and never end.
    return tools_testing::pictureSize(kBuiltRoot / name);
}

// Faults stay in the result and fail nothing here. Only the first test asserts that there are
// none; the others notice a bad file through a null findChild, a missing timeline or a wrong
// value.
engine::NodeFileParser::Result parseNodeFile(const std::string& name) {
    return engine::NodeFileParser::parse(testing_support::readBytes(kBuiltRoot / name));
}

// The set drops order and repeats, so comparing it with oneTo() tells which tags occur, not how
// many nodes carry them. Tags 2, 1, 3 give the same set as oneTo(3).
std::set<int> tagsOf(const std::vector<const NodeDescription*>& nodes) {
    std::set<int> tags;
    for (const NodeDescription* node : nodes) tags.insert(node->tag);
    return tags;
}

std::set<int> oneTo(int count) {
    std::set<int> numbers;
    for (int n = 1; n <= count; ++n) numbers.insert(n);
    return numbers;
}

/// The names of the nodes a track passes through from the root's child down to the node it keys.
std::vector<std::string> trackNames(const NodeDescription& root, const engine::TimelineTrack& track) {
    // The root's own name is left out, and a track with an empty path gives an empty list. A path
    // {2, 0} gives the name of the root's third child, then the name of that child's first child.
    std::vector<std::string> names;
    const NodeDescription* node = &root;
    for (int index : track.path) {
        // Each index counts within the children of the node reached so far, not within the root.
        // at() throws on an index that is out of range, which gtest reports as a failed test
        // instead of a read past the end.
        node = &node->children.at(static_cast<std::size_t>(index));
        names.push_back(node->name);
    }
    return names;
}

TEST(DesignOrnamentResourcesTest, NodeFilesParseAndLoopingOnesHaveTimelines) {
    // The flag marks the files that must carry a timeline. False asks nothing either way:
    // "1_bj.csb" passes with or without one.
    const std::pair<const char*, bool> files[] = {{"1_bj.csb", false}, {"1.csb", true}, {"1_hua.csb", true},
                                                  {"3_bj.csb", true},  {"3.csb", true}, {"3_ui.csb", true},
                                                  {"3_ui2.csb", true}};
    for (const auto& [name, looping] : files) {
        const auto file = parseNodeFile(name);
        // The streamed message is evaluated only when the assertion fails, so front() is not
        // reached while the list of faults is empty.
        ASSERT_TRUE(file.faults.empty()) << name << ": " << file.faults.front();
        EXPECT_FALSE(file.root.children.empty()) << name;
        if (looping) {
            EXPECT_TRUE(file.timeline.has_value()) << name;
        }
    }
}

TEST(DesignOrnamentResourcesTest, LoopingTimelinesLeaveTheNodesTheCodeDrivesAlone) {
    // Each entry pairs a file with the nodes that belong to the code. If a looping track keyed one
    // of them, the loop and the code would both write the same node, and the loop would keep
    // undoing what the code set.
    const std::pair<const char*, std::set<std::string>> files[] = {
        {"1.csb", {"ren", "paopao"}},
        {"1_hua.csb", {"faxing", "hit", "jindu", "bi"}},
        {"3.csb", {"jiaoshui", "toushi", "zhubao", "hezi_kai", "hezi_gaun"}},
        {"3_ui.csb", {"tool"}},
        {"3_ui2.csb", {"tool"}}};
    for (const auto& [name, driven] : files) {
        const auto file = parseNodeFile(name);
        // The loop below dereferences the optional timeline, so a file without one has to end the
        // test here.
        ASSERT_TRUE(file.timeline.has_value()) << name;
        for (const engine::TimelineTrack& track : file.timeline->tracks) {
            // The whole route is checked, not just the node at its end. A track on a child of
            // "toushi" fails too, because its route passes through "toushi".
            for (const std::string& passed : trackNames(file.root, track)) {
                EXPECT_EQ(driven.count(passed), 0u) << name << ": track on " << track.where;
            }
        }
    }
}

TEST(DesignOrnamentResourcesTest, DesignBubblesStartUntracedAndTheCharacterEntersFromOffScreen) {
    const auto file = parseNodeFile("1.csb");
    const NodeDescription* ren = findChild(file.root, "ren");
    ASSERT_NE(ren, nullptr);
    // The character comes in from x = -x; there she must be wholly left of the screen.
    EXPECT_GT(ren->position.x, pictureSize(ren->picture).first * ren->anchor.x);

    const NodeDescription* paopao = findChild(file.root, "paopao");
    ASSERT_NE(paopao, nullptr);
    std::vector<const NodeDescription*> bubbles;
    // The pointers refer to nodes inside `file`, so `file` must stay alive and its children
    // unchanged for as long as the list is used.
    for (const NodeDescription& bubble : paopao->children) bubbles.push_back(&bubble);
    EXPECT_EQ(tagsOf(bubbles), oneTo(kDesigns));
    for (const NodeDescription* bubble : bubbles) {
        EXPECT_EQ(bubble->kind, NodeKind::Sprite);
        EXPECT_TRUE(bubble->visible);
        EXPECT_EQ(bubble->opacity, kUntraced) << bubble->name;
        // A traced bubble takes its design's picture on the same sprite: the hit area must not change.
        const std::string traced = "1/faxing_ui" + std::to_string(bubble->tag) + ".png";
        // A picture that does not decode has size (0, 0). Without this check a bubble picture and
        // a traced picture that both failed to load would count as equal in the next comparison.
        EXPECT_GT(pictureSize(bubble->picture).first, 0) << bubble->picture;
        EXPECT_EQ(pictureSize(bubble->picture), pictureSize(traced)) << traced;
    }
}

TEST(DesignOrnamentResourcesTest, TracingPopupShowsTheBlankCardAtOnePixelAUnit) {
    const auto file = parseNodeFile("1_hua.csb");
    for (const char* name : {"close", "bi"}) {
        const NodeDescription* node = findChild(file.root, name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_EQ(node->kind, NodeKind::Sprite) << name;
        EXPECT_GT(pictureSize(node->picture).first, 0) << node->picture;
    }
    const NodeDescription* jindu = findChild(file.root, "jindu");
    ASSERT_NE(jindu, nullptr);
    const NodeDescription* pro = findChild(*jindu, "pro");
    ASSERT_NE(pro, nullptr);
    EXPECT_EQ(pro->kind, NodeKind::LoadingBar);
    EXPECT_EQ(jindu->scale.x, 1);

    const NodeDescription* faxing = findChild(file.root, "faxing");
    ASSERT_NE(faxing, nullptr);
    EXPECT_EQ(faxing->kind, NodeKind::Sprite);
    EXPECT_EQ(faxing->picture, "1/faxing0.png");
    // With no size of its own and with scale 1, no rotation and no skew, the card's node units are
    // its picture's pixels. A touch on the card can then be turned into a pixel by subtraction
    // alone.
    EXPECT_FALSE(faxing->size.has_value());
    EXPECT_EQ(faxing->scale.x, 1);
    EXPECT_EQ(faxing->scale.y, 1);
    EXPECT_EQ(faxing->rotationSkew.x, 0);
    EXPECT_EQ(faxing->rotationSkew.y, 0);

    const auto card = pictureSize("1/faxing0.png");
    // Every card is compared with this size. If the blank card failed to decode, the reference
    // would be (0, 0) and other cards that failed to load would match it.
    ASSERT_GT(card.first, 0);
    for (int t = 0; t <= kDesigns; ++t) {
        const std::string name = "1/faxing" + std::to_string(t) + ".png";
        EXPECT_EQ(pictureSize(name), card) << name;
    }
}

TEST(DesignOrnamentResourcesTest, EveryHitPointLiesOnTheHairOfEveryDesign) {
    const auto file = parseNodeFile("1_hua.csb");
    const NodeDescription* faxing = findChild(file.root, "faxing");
    const NodeDescription* hit = findChild(file.root, "hit");
    ASSERT_NE(faxing, nullptr);
    ASSERT_NE(hit, nullptr);
    // Only the count is fixed here. The tags of the points are used in messages alone, so their
    // numbering is not checked.
    ASSERT_EQ(hit->children.size(), static_cast<std::size_t>(kHitPoints));

    const Picture blank = loadPicture(kBuiltRoot / "1/faxing0.png");
    ASSERT_GT(blank.width, 0);
    // The hit points are laid out in card pixels: "hit" sits on the card's lower left corner.
    EXPECT_FLOAT_EQ(hit->position.x, faxing->position.x - blank.width * faxing->anchor.x);
    // Subtracting the part of the height below the anchor gives the card's lower edge. For a card
    // 400 high with anchor 0.5 at y = 300, "hit" has to be at 300 - 200 = 100.
    EXPECT_FLOAT_EQ(hit->position.y, faxing->position.y - blank.height * faxing->anchor.y);

    for (const NodeDescription& point : hit->children) {
        EXPECT_EQ(point.kind, NodeKind::Sprite);
        EXPECT_TRUE(point.visible);
        EXPECT_GT(point.opacity, 0);
        EXPECT_GT(pictureSize(point.picture).first, 0) << point.picture;
        const int x = static_cast<int>(point.position.x);
        // Node positions count up from the lower edge while picture rows count down from the top,
        // so y is flipped. With a height of 400, y = 0 reads row 399 and y = 399 reads row 0.
        const int y = blank.height - 1 - static_cast<int>(point.position.y);
        // This has to come before the pixel reads below, which take x and y as they are. A point
        // at y = 400 on a card 400 high would give row -1 and stops the test here.
        ASSERT_TRUE(x >= 0 && x < blank.width && y >= 0 && y < blank.height) << "hit point " << point.tag;
        for (int t = 1; t <= kDesigns; ++t) {
            const Picture design = loadPicture(kBuiltRoot / ("1/faxing" + std::to_string(t) + ".png"));
            // The blank card serves as the background: a pixel that differs from it is one the
            // design has drawn on. Just the one pixel under each point is looked at, so a point on
            // a thin gap in the hair fails.
            EXPECT_NE(design.at(x, y), blank.at(x, y))
                << "design " << t << " shows nothing at hit point " << point.tag;
        }
    }
}

TEST(DesignOrnamentResourcesTest, OrnamentsHoldGemSlotsShowingTheirGem) {
    const auto file = parseNodeFile("3.csb");
    for (const char* name : {"jiaoshui", "hezi_kai", "hezi_gaun"}) {
        const NodeDescription* node = findChild(file.root, name);
        ASSERT_NE(node, nullptr) << name;
        EXPECT_EQ(node->kind, NodeKind::Sprite) << name;
    }
    ASSERT_NE(findChild(file.root, "zhubao"), nullptr);
    const NodeDescription* toushi = findChild(file.root, "toushi");
    ASSERT_NE(toushi, nullptr);

    std::vector<const NodeDescription*> ornaments;
    for (const NodeDescription& ornament : toushi->children) ornaments.push_back(&ornament);
    EXPECT_EQ(tagsOf(ornaments), oneTo(kOrnaments));
    std::set<int> kindsUsed;
    for (const NodeDescription* ornament : ornaments) {
        EXPECT_EQ(ornament->kind, NodeKind::Sprite);
        // Ornaments and slots both need scale 1, since the slot check below compares a slot's
        // position directly with the ornament's picture size in pixels.
        EXPECT_EQ(ornament->scale.x, 1);
        const auto size = pictureSize(ornament->picture);
        ASSERT_GT(size.first, 0) << ornament->picture;
        EXPECT_FALSE(ornament->children.empty()) << ornament->name;
        for (const NodeDescription& slot : ornament->children) {
            EXPECT_EQ(slot.kind, NodeKind::Sprite);
            EXPECT_EQ(slot.scale.x, 1);
            EXPECT_TRUE(slot.tag >= 1 && slot.tag <= kGemKinds) << ornament->name << " slot tag " << slot.tag;
            // The tag is the gem's kind and also the number in its picture's name, so the two have
            // to change together: a slot with tag 4 must show "3/3/baoshi4.png".
            EXPECT_EQ(slot.picture, "3/3/baoshi" + std::to_string(slot.tag) + ".png") << ornament->name;
            // The position is measured from the ornament's lower left corner. The check covers the
            // slot's own point and excludes the edges; the gem's picture may still reach past the
            // ornament.
            EXPECT_TRUE(slot.position.x > 0 && slot.position.x < size.first && slot.position.y > 0 &&
                        slot.position.y < size.second)
                << ornament->name << " slot off the ornament";
            kindsUsed.insert(slot.tag);
        }
    }
    // Kinds are collected over all the ornaments, so one ornament may use just a few of them, but
    // each of the six must turn up in some slot.
    EXPECT_EQ(kindsUsed, oneTo(kGemKinds));
    for (int kind = 1; kind <= kGemKinds; ++kind) {
        const std::string gem = "3/3/baoshi" + std::to_string(kind) + ".png";
        EXPECT_EQ(pictureSize(gem), pictureSize("3/3/baoshi1.png")) << gem;
    }
}

TEST(DesignOrnamentResourcesTest, EveryOrnamentFitsItsGiftBoxAtTheBoxScale) {
    const auto file = parseNodeFile("3.csb");
    const NodeDescription* toushi = findChild(file.root, "toushi");
    const NodeDescription* box = findChild(file.root, "hezi_kai");
    ASSERT_NE(toushi, nullptr);
    ASSERT_NE(box, nullptr);
    const auto boxSize = pictureSize(box->picture);
    // The open box is centred where the ornament lies.
    EXPECT_EQ(box->position.x, toushi->position.x);
    // Both nodes are direct children of the root, so their positions share one coordinate system
    // and can be compared as they stand.
    EXPECT_EQ(box->position.y, toushi->position.y);
    for (const NodeDescription& ornament : toushi->children) {
        const auto size = pictureSize(ornament.picture);
        // Tags start at 1 and the table at 0, so tag 3 reads the third entry, 0.46. A tag of 0 or
        // 13 makes at() throw; for 0 the index -1 becomes a huge unsigned number.
        const float scale = kOrnamentBoxScale.at(static_cast<std::size_t>(ornament.tag - 1));
        // The factor 0.8 keeps a tenth of the box free on each side of a centred ornament. An
        // ornament 500 wide at scale 0.46 takes 230, so the box has to be wider than 287.5.
        EXPECT_LT(size.first * scale, boxSize.first * 0.8f) << ornament.name;
        EXPECT_LT(size.second * scale, boxSize.second * 0.8f) << ornament.name;
    }
}

TEST(DesignOrnamentResourcesTest, OrnamentBarOffersTwoIconsAndEveryOrnamentHasOne) {
    const auto file = parseNodeFile("3_ui.csb");
    const NodeDescription* tool = findChild(file.root, "tool");
    ASSERT_NE(tool, nullptr);
    const NodeDescription* page = findChild(*tool, "tool1");
    ASSERT_NE(page, nullptr);
    // The bar holds two icon sprites for twelve ornaments. The loop below therefore asks for one
    // size across all the icon pictures, so that a sprite keeps its area whichever of them it
    // shows.
    for (const char* name : {"toushi1", "toushi2"}) {
        const NodeDescription* icon = findChild(*page, name);
        ASSERT_NE(icon, nullptr) << name;
        EXPECT_EQ(icon->kind, NodeKind::Sprite);
    }
    for (int n = 1; n <= kOrnaments; ++n) {
        const std::string icon = "3/2/ui" + std::to_string(n) + ".png";
        EXPECT_EQ(pictureSize(icon), pictureSize("3/2/ui1.png")) << icon;
    }
    // This gives the equalities above their meaning: if the first icon did not decode, icons that
    // also failed would all match it at (0, 0).
    EXPECT_GT(pictureSize("3/2/ui1.png").first, 0);
}

TEST(DesignOrnamentResourcesTest, GiftBoxBarNumbersItsBoxesAndEachBoxOpensAndCloses) {
    const auto file = parseNodeFile("3_ui2.csb");
    const NodeDescription* tool = findChild(file.root, "tool");
    ASSERT_NE(tool, nullptr);
    std::vector<const NodeDescription*> boxes;
    bool sure = false;
    // Boxes and the "sure" button may lie on any page of the bar, so all pages are walked. Every
    // button has to be a sprite, whatever its name.
    for (const NodeDescription& page : tool->children) {
        for (const NodeDescription& button : page.children) {
            EXPECT_EQ(button.kind, NodeKind::Sprite) << button.name;
            if (button.name == "hezi") boxes.push_back(&button);
            sure = sure || button.name == "sure";
        }
    }
    EXPECT_TRUE(sure);
    // Without a single box the next comparison would hold, as an empty set equals oneTo(0).
    ASSERT_FALSE(boxes.empty());
    // The expected range comes from the number of boxes, so repeated tags show up here. Five boxes
    // tagged 1, 2, 3, 3, 5 give {1, 2, 3, 5}, which is not oneTo(5).
    EXPECT_EQ(tagsOf(boxes), oneTo(static_cast<int>(boxes.size())));
    for (const NodeDescription* box : boxes) {
        const std::string open = "3/1/hezi" + std::to_string(box->tag) + ".png";
        const std::string closed = "3/1/guan" + std::to_string(box->tag) + ".png";
        EXPECT_GT(pictureSize(open).first, 0) << open;
        EXPECT_EQ(pictureSize(open), pictureSize(closed)) << closed;
    }
}

TEST(DesignOrnamentResourcesTest, GlueCelebrationAndSoundsAreThere) {
    for (const char* name : {"3/1/gongju1.png", "3/shui.png"}) EXPECT_GT(pictureSize(name).first, 0) << name;

    for (const char* name : {"sound/shua.mp3", "stepend/aixinfeichu.mp3"}) {
        const tools_testing::Mp3Summary mp3 =
            tools_testing::walkMp3(testing_support::readBytes(kBuiltRoot / name));
        EXPECT_TRUE(mp3.valid) << name;
        EXPECT_FALSE(mp3.hasId3) << name;
        EXPECT_GT(mp3.frames, 0) << name;
    }

    const fs::path plist = kBuiltRoot / "stepend/particle_maoaixin.plist";
    const engine::Value value =
        engine::PlistReader::readString(testing_support::readBytes(plist), plist.string());
    ASSERT_TRUE(value.isValueMap());
    const engine::ValueMap& map = value.asValueMap();
    // at() throws on a missing key, so the key is asserted before its value is read.
    ASSERT_EQ(map.count("textureFileName"), 1u);
    // The texture name is taken relative to the plist's own folder, hence the "stepend/" in front
    // of it.
    EXPECT_GT(pictureSize("stepend/" + map.at("textureFileName").asString()).first, 0);
    EXPECT_GT(map.at("maxParticles").asInt(), 0);
}

}  // namespace
