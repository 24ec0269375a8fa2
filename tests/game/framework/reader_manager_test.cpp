/*
 * Loads a small node file through ReaderManager and compares the scale, position and anchor of the
 * root with values worked out by hand for various windows, alignments and scale types. The fixture
 * writes the file into the test's folder; the tests set the window size, and where needed the
 * banner's reserve, before the load, because the loaders place the node at that moment. The
 * timeline loaders are checked for what they attach to the node, and the last group covers the
 * ScreenMetrics helpers, which work from the same window size.
 */
#include "game/framework/reader_manager.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/app/gl_view.h"
#include "engine/nodefile/action_timeline.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"
#include "game/stage/main_layer.h"
#include "game/stage/screen_metrics.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"

namespace {

constexpr float kTolerance = 1e-3f;
constexpr float kByWidth = 720.0f / 680.0f;  // window 720 x 1280 over the 680 x 1024 design
// This is 1.25 against about 1.059 for the width, so on this window a fit takes the width's ratio
// and a cover takes the height's.
constexpr float kByHeight = 1280.0f / 1024.0f;

// An editor root as the screens have it: anchor (0, 0), 680 x 1024, and a timeline that turns it.
constexpr char kScreenFile[] = R"({
  "format": "brimlowe-node", "version": 1,
  "root": {"name": "ui", "children": [{"name": "part", "position": [10, 20]}]},
  "timeline": {"frames": 60, "tracks": [
    {"node": "0", "property": "rotation", "keys": [{"frame": 0, "value": 0}, {"frame": 60, "value": 90}]}
  ]}
})";

// Provides the node file on disk. Its track addresses node "0", the first child of the root, so
// the timeline turns "part" while the root keeps the placement the loader gave it.
class ReaderManagerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        // The base comes first, because folder() belongs to it.
        GameTest::SetUp();
        file_ = folder().write("screen.csb", kScreenFile);
    }

    std::string file_;
};

// Chooses the loader for a table row: Anchoring is getNodeFromStudio, called with 680 x 1024, and
// Fixed680_1024 is getNodeFromStudio680_1024. With the same design size the two can differ only in
// the anchor and the position that goes with it.
enum class Loader { Anchoring, Fixed680_1024 };

// One load and the placement expected from it. The alignment and scale are plain ints so that a
// row can also pass numbers that name no type, such as scale 7 or alignment 11; those leave the
// node unscaled at the origin.
struct PlaceCase {
    Loader loader;
    int align;
    int scale;
    engine::Vec2 scales;
    engine::Vec2 position;
    engine::Vec2 anchor;
};

// Window 720 x 1280. Unscaled, the design leaves 40 x 256 pixels free.
const PlaceCase kPlaceCases[] = {
    // Every SCALETYPE, at the origin.
    {Loader::Fixed680_1024, ALIGN_NONE, SCALE_NONE, {1, 1}, {0, 0}, {0, 0}},
    {Loader::Fixed680_1024, ALIGN_NONE, 0, {1, 1}, {0, 0}, {0, 0}},
    {Loader::Fixed680_1024, ALIGN_NONE, 7, {1, 1}, {0, 0}, {0, 0}},
    {Loader::Fixed680_1024, ALIGN_NONE, SCALE_COVER, {kByHeight, kByHeight}, {0, 0}, {0, 0}},
    {Loader::Fixed680_1024, ALIGN_NONE, SCALE_FIT, {kByWidth, kByWidth}, {0, 0}, {0, 0}},
    {Loader::Fixed680_1024, ALIGN_NONE, SCALE_STRETCH, {kByWidth, kByHeight}, {0, 0}, {0, 0}},
    {Loader::Fixed680_1024, ALIGN_NONE, SCALE_WIDTH, {kByWidth, kByWidth}, {0, 0}, {0, 0}},
    {Loader::Fixed680_1024, ALIGN_NONE, SCALE_HEIGHT, {kByHeight, kByHeight}, {0, 0}, {0, 0}},
    // Every ALIGNTYPE, unscaled, anchor kept.
    {Loader::Fixed680_1024, 0, SCALE_NONE, {1, 1}, {0, 0}, {0, 0}},
    {Loader::Fixed680_1024, 11, SCALE_NONE, {1, 1}, {0, 0}, {0, 0}},
    {Loader::Fixed680_1024, ALIGN_CENTER, SCALE_NONE, {1, 1}, {20, 128}, {0, 0}},
    {Loader::Fixed680_1024, ALIGN_BOTTOM_LEFT, SCALE_NONE, {1, 1}, {0, 0}, {0, 0}},
    {Loader::Fixed680_1024, ALIGN_TOP_LEFT, SCALE_NONE, {1, 1}, {0, 256}, {0, 0}},
    {Loader::Fixed680_1024, ALIGN_LEFT, SCALE_NONE, {1, 1}, {0, 128}, {0, 0}},
    {Loader::Fixed680_1024, ALIGN_TOP, SCALE_NONE, {1, 1}, {20, 256}, {0, 0}},
    {Loader::Fixed680_1024, ALIGN_BOTTOM_RIGHT, SCALE_NONE, {1, 1}, {40, 0}, {0, 0}},
    {Loader::Fixed680_1024, ALIGN_TOP_RIGHT, SCALE_NONE, {1, 1}, {40, 256}, {0, 0}},
    {Loader::Fixed680_1024, ALIGN_RIGHT, SCALE_NONE, {1, 1}, {40, 128}, {0, 0}},
    {Loader::Fixed680_1024, ALIGN_BOTTOM, SCALE_NONE, {1, 1}, {20, 0}, {0, 0}},
    // The anchoring loader moves the anchor for the centre and the bottom, and no other.
    {Loader::Anchoring, ALIGN_CENTER, SCALE_NONE, {1, 1}, {360, 640}, {0.5f, 0.5f}},
    {Loader::Anchoring, ALIGN_BOTTOM, SCALE_NONE, {1, 1}, {360, 0}, {0.5f, 0}},
    {Loader::Anchoring, ALIGN_TOP_RIGHT, SCALE_NONE, {1, 1}, {40, 256}, {0, 0}},
    {Loader::Anchoring, ALIGN_NONE, SCALE_STRETCH, {kByWidth, kByHeight}, {0, 0}, {0, 0}},
    // Scaled and placed together.
    {Loader::Fixed680_1024, ALIGN_BOTTOM, SCALE_FIT, {kByWidth, kByWidth}, {0, 0}, {0, 0}},
    {Loader::Fixed680_1024, ALIGN_CENTER, SCALE_COVER, {kByHeight, kByHeight}, {-65, 0}, {0, 0}},
    {Loader::Fixed680_1024,
     ALIGN_TOP,
     SCALE_WIDTH,
     {kByWidth, kByWidth},
     {0, 1280 - 1024 * kByWidth},
     {0, 0}},
};

// The position is the free space left after scaling, shared out by the alignment. Centre with
// cover: 680 * 1.25 = 850 is 130 wider than the window, so x is -65, while 1024 * 1.25 = 1280
// leaves y at 0. Where the anchor moves to the middle, the position is the window's own middle,
// 360 and 640, and the picture lands in the same place.
TEST_F(ReaderManagerTest, EveryAlignmentAndScaleOnTheWindow) {
    for (const PlaceCase& c : kPlaceCases) {
        engine::Node* node = c.loader == Loader::Anchoring
                                 ? ReaderManager::getNodeFromStudio(file_, c.align, c.scale, 680, 1024)
                                 : ReaderManager::getNodeFromStudio680_1024(file_, c.align, c.scale);
        // An assertion, not an expectation, because the lines below dereference the node.
        ASSERT_NE(node, nullptr);
        const std::string what = std::string(c.loader == Loader::Anchoring ? "anchoring" : "680_1024") +
                                 " align " + std::to_string(c.align) + " scale " + std::to_string(c.scale);
        EXPECT_NEAR(node->getScaleX(), c.scales.x, kTolerance) << what;
        EXPECT_NEAR(node->getScaleY(), c.scales.y, kTolerance) << what;
        EXPECT_NEAR(node->getPositionX(), c.position.x, kTolerance) << what;
        EXPECT_NEAR(node->getPositionY(), c.position.y, kTolerance) << what;
        // An exact comparison works here, since 0 and 0.5 have exact float values; the scales
        // above are ratios and need the tolerance.
        EXPECT_EQ(node->getAnchorPoint(), c.anchor) << what;
        // The loader hands the node over detached; adding it to a scene is left to the caller.
        EXPECT_EQ(node->getParent(), nullptr) << what;
    }
}

TEST_F(ReaderManagerTest, AnotherDesignSizeScalesByItsOwnRatios) {
    // At scale 2 the design becomes 720 x 640, which leaves no room sideways and 1280 - 640 = 640
    // above, so the top right corner means (0, 640). The design size comes from the arguments; the
    // file names no size.
    engine::Node* node = ReaderManager::getNodeFromStudio(file_, ALIGN_TOP_RIGHT, SCALE_FIT, 360, 320);
    ASSERT_NE(node, nullptr);
    EXPECT_NEAR(node->getScale(), 2, kTolerance);  // min(720 / 360, 1280 / 320)
    EXPECT_EQ(node->getPosition(), engine::Vec2(0, 640));
}

TEST_F(ReaderManagerTest, OnADesignSizedWindowEverythingSitsAtTheOrigin) {
    // With the window equal to the design both ratios are 1 and no space is left over, so no
    // pairing of alignment and scale can move or resize the node.
    director()->getOpenGLView()->setFrameSize({680, 1024});
    for (int align = ALIGN_NONE; align <= ALIGN_BOTTOM; ++align) {
        for (int scale = SCALE_NONE; scale <= SCALE_HEIGHT; ++scale) {
            engine::Node* node = ReaderManager::getNodeFromStudio680_1024(file_, align, scale);
            ASSERT_NE(node, nullptr);
            EXPECT_EQ(node->getPosition(), engine::Vec2(0, 0)) << align << " " << scale;
            EXPECT_EQ(node->getScaleX(), 1);
        }
    }
}

TEST_F(ReaderManagerTest, ActionLoadersRunTheTimelineTagged1101) {
    for (bool loop : {false, true}) {
        engine::Node* node =
            ReaderManager::getActionNodeFromStudio680_1024(file_, ALIGN_CENTER, SCALE_FIT, loop);
        ASSERT_NE(node, nullptr);
        // The cast gives null both when no action has the tag and when the action found is not a
        // timeline, so the assertion below covers both.
        auto* timeline =
            dynamic_cast<engine::ActionTimeline*>(node->getActionByTag(ReaderManager::kTimelineTag));
        ASSERT_NE(timeline, nullptr);
        EXPECT_EQ(timeline->isLooping(), loop);
        // No time has been stepped since the load, so the timeline already runs but still stands
        // at its first frame.
        EXPECT_EQ(timeline->getCurrentFrame(), 0);
        EXPECT_NEAR(node->getScale(), kByWidth, kTolerance);

        engine::Node* anchored = ReaderManager::getActionNodeFromStudio(file_, ALIGN_CENTER, SCALE_FIT, loop);
        ASSERT_NE(anchored, nullptr);
        EXPECT_NE(anchored->getActionByTag(ReaderManager::kTimelineTag), nullptr);
        EXPECT_EQ(anchored->getAnchorPoint(), engine::Vec2(0.5f, 0.5f));
    }
}

// This loader returns the timeline without a node. It has its tag and loop setting from the start,
// but begins to play when runAction attaches it to a node that was loaded separately.
TEST_F(ReaderManagerTest, TimelineAlonePlaysOnlyOnceRunOnANode) {
    engine::ActionTimeline* timeline = ReaderManager::getActionFromStudio(file_, true);
    ASSERT_NE(timeline, nullptr);
    EXPECT_EQ(timeline->getTag(), ReaderManager::kTimelineTag);
    EXPECT_FALSE(timeline->isRunning());
    EXPECT_TRUE(timeline->isLooping());

    engine::Node* node = ReaderManager::getNodeFromStudio680_1024(file_, ALIGN_NONE, SCALE_NONE);
    ASSERT_NE(node, nullptr);
    engine::Scene* root = engine::Scene::create();
    // The node has to be in the running scene before time is stepped, or its actions would not
    // advance.
    director()->runWithScene(root);
    root->addChild(node);
    node->runAction(timeline);
    step(0.5);
    // Half a second is frame 30 of 60, halfway from 0 to 90 degrees. One frame turns 1.5 degrees,
    // so the tolerance of 1 is less than a frame.
    EXPECT_NEAR(node->getChildren().front()->getRotation(), 45, 1);
}

// A caller must check the result of each of these loaders for null. The action loaders also return
// before they have a node to attach a timeline to.
TEST_F(ReaderManagerTest, AFileThatCannotBeLoadedGivesNoNode) {
    testing_support::LogCapture log;
    EXPECT_EQ(ReaderManager::getNodeFromStudio680_1024("missing.csb", ALIGN_CENTER, SCALE_FIT), nullptr);
    EXPECT_EQ(ReaderManager::getNodeFromStudio("missing.csb", ALIGN_CENTER, SCALE_FIT, 680, 1024), nullptr);
    EXPECT_EQ(ReaderManager::getActionNodeFromStudio("missing.csb", ALIGN_CENTER, SCALE_FIT, true), nullptr);
    EXPECT_EQ(ReaderManager::getActionFromStudio("missing.csb", false), nullptr);
    EXPECT_TRUE(log.contains("missing.csb"));
}

TEST_F(ReaderManagerTest, ADesignSizeOfZeroLeavesTheNodeUnscaled) {
    testing_support::LogCapture log;
    // The height alone would allow 1024 to 1280, a scale of 1.25, but one zero side is enough to
    // leave the node at scale 1 and log a message, instead of dividing by zero.
    engine::Node* node = ReaderManager::getNodeFromStudio(file_, ALIGN_NONE, SCALE_FIT, 0, 1024);
    ASSERT_NE(node, nullptr);
    EXPECT_EQ(node->getScale(), 1);
    EXPECT_TRUE(log.contains("design size"));
}

// One load beside a reserved strip. A single expected scale is enough, because the scale types in
// this table use one factor for both axes.
struct BannerRoomCase {
    engine::Size window;
    float reserve;
    Loader loader;
    int align;
    int scale;
    float expectedScale;
    engine::Vec2 position;
};

// 768 x 1024 above a 115-pixel strip: 909 pixels fit the design at 909 / 1024, 604 pixels wide.
constexpr float kFitAbove = 909.0f / 1024;
// The space left over at the sides is halved: 680 * 0.888 is about 604, and (768 - 604) / 2 is
// about 82.
constexpr float kLeftOfFit = (768 - 680 * kFitAbove) / 2;
// About 1.129, which makes the design about 1157 pixels tall in a 1024-pixel window; the rows that
// use it therefore have a negative y.
constexpr float kCoverWide = 768.0f / 680;

// A fitted node fits the window above the banner's strip where that height limits more than the width.
const BannerRoomCase kBannerRoomCases[] = {
    // 3:4: the 909 pixels above a 115-pixel strip limit the fit, and the node is placed in them.
    {{768, 1024}, 115, Loader::Fixed680_1024, ALIGN_BOTTOM, SCALE_FIT, kFitAbove, {kLeftOfFit, 0}},
    {{768, 1024}, 115, Loader::Fixed680_1024, ALIGN_TOP, SCALE_FIT, kFitAbove, {kLeftOfFit, 0}},
    {{768, 1024}, 115, Loader::Fixed680_1024, ALIGN_CENTER, SCALE_FIT, kFitAbove, {kLeftOfFit, 0}},
    {{768, 1024}, 115, Loader::Anchoring, ALIGN_CENTER, SCALE_FIT, kFitAbove, {384, 909.0f / 2}},
    // 800 x 1280: the width would fit 1204 pixels, the strip leaves 1165.
    {{800, 1280}, 115, Loader::Anchoring, ALIGN_BOTTOM, SCALE_FIT, 1165.0f / 1024, {400, 0}},
    // 9:16: the width limits even above a 195-pixel strip, and nothing changes.
    {{720, 1280},
     195,
     Loader::Fixed680_1024,
     ALIGN_CENTER,
     SCALE_FIT,
     kByWidth,
     {0, (1280 - 1024 * kByWidth) / 2}},
    {{720, 1280}, 195, Loader::Anchoring, ALIGN_CENTER, SCALE_FIT, kByWidth, {360, 640}},
    // Only fitted nodes: the background still covers the whole window.
    {{768, 1024},
     115,
     Loader::Fixed680_1024,
     ALIGN_CENTER,
     SCALE_COVER,
     kCoverWide,
     {0, (1024 - 1024 * kCoverWide) / 2}},
    {{768, 1024},
     115,
     Loader::Fixed680_1024,
     ALIGN_TOP,
     SCALE_WIDTH,
     kCoverWide,
     {0, 1024 - 1024 * kCoverWide}},
    // Without a strip a 3:4 window fits its whole height.
    {{768, 1024}, 0, Loader::Fixed680_1024, ALIGN_BOTTOM, SCALE_FIT, 1, {44, 0}},
};

// The strip counts for a fit only when the height left above it is the tighter limit. At 768 x
// 1024 the ratios are 1.129 by width and 909 / 1024 = 0.888 by height, so the strip decides. At
// 720 x 1280 with 195 reserved they are 1.059 and 1085 / 1024 = 1.060, so the width still decides
// and the node is centred in the whole window. A y of 0 means the top of the strip, as the main
// layer is lifted when the banner shows.
TEST_F(ReaderManagerTest, AFittedNodeFitsAboveTheBannersStripWhereItsHeightLimits) {
    for (const BannerRoomCase& c : kBannerRoomCases) {
        director()->getOpenGLView()->setFrameSize(c.window);
        // Set before the load, because the reserve is used while the node is being placed; a later
        // change would not move this node.
        MainLayer::getInstance()->setBannerReserve(c.reserve);
        engine::Node* node = c.loader == Loader::Anchoring
                                 ? ReaderManager::getNodeFromStudio(file_, c.align, c.scale, 680, 1024)
                                 : ReaderManager::getNodeFromStudio680_1024(file_, c.align, c.scale);
        ASSERT_NE(node, nullptr);
        const std::string what = std::to_string(static_cast<int>(c.window.width)) + "x" +
                                 std::to_string(static_cast<int>(c.window.height)) + " strip " +
                                 std::to_string(static_cast<int>(c.reserve)) + " align " +
                                 std::to_string(c.align) + " scale " + std::to_string(c.scale);
        EXPECT_NEAR(node->getScaleX(), c.expectedScale, kTolerance) << what;
        EXPECT_NEAR(node->getScaleY(), c.expectedScale, kTolerance) << what;
        EXPECT_NEAR(node->getPositionX(), c.position.x, kTolerance) << what;
        EXPECT_NEAR(node->getPositionY(), c.position.y, kTolerance) << what;
    }
}

// The window-scale helpers of the screen manager.
class ScreenScaleTest : public testing_support::GameTest {};

// The small scale is the lesser of the two ratios and the big scale the greater. For a 360 x 2560
// design they are 720 / 360 = 2 and 1280 / 2560 = 0.5.
TEST_F(ScreenScaleTest, ScalesOfThePortraitWindow) {
    EXPECT_NEAR(ScreenMetrics::getScreenSmallScale680_1024(), kByWidth, kTolerance);
    EXPECT_NEAR(ScreenMetrics::getScreenBigScale680_1024(), 1.25f, kTolerance);
    EXPECT_NEAR(ScreenMetrics::getScreenFullScaleX680_1024(), kByWidth, kTolerance);
    EXPECT_NEAR(ScreenMetrics::getScreenFullScaleY680_1024(), kByHeight, kTolerance);
    EXPECT_NEAR(ScreenMetrics::getScreenBigScale(360, 2560), 2, kTolerance);
    EXPECT_NEAR(ScreenMetrics::getScreenSmallScale(360, 2560), 0.5f, kTolerance);
    EXPECT_NEAR(ScreenMetrics::getScreenFullScaleX(180), 4, kTolerance);
    EXPECT_NEAR(ScreenMetrics::getScreenFullScaleY(640), 2, kTolerance);
}

TEST_F(ScreenScaleTest, ScalesFollowTheWindowSizeAtEachCall) {
    // Now the width gives 1360 / 680 = 2 and the height 1024 / 1024 = 1, so the wider side has
    // changed places; a ratio kept from an earlier window would show here.
    director()->getOpenGLView()->setFrameSize({1360, 1024});
    EXPECT_NEAR(ScreenMetrics::getScreenBigScale680_1024(), 2, kTolerance);
    EXPECT_NEAR(ScreenMetrics::getScreenSmallScale680_1024(), 1, kTolerance);
}

// The node's own scale is part of the product: 2 * 0.5 = 1 across and 3 * 4 = 12 up, with the two
// axes kept apart.
TEST_F(ScreenScaleTest, NodeScalesMultiplyDownTheTree) {
    engine::Node* outer = engine::Node::create();
    outer->setScale(2, 3);
    engine::Node* inner = engine::Node::create();
    inner->setScale(0.5f, 4);
    outer->addChild(inner);
    EXPECT_NEAR(ScreenMetrics::getScreenNodeScaleX(inner), 1, kTolerance);
    EXPECT_NEAR(ScreenMetrics::getScreenNodeScaleY(inner), 12, kTolerance);
}

// A caller who needs to know whether a node can be seen has to check its own flag as well. A null
// node counts as not visible.
TEST_F(ScreenScaleTest, NodeVisibilityLooksOnlyAtAncestors) {
    engine::Node* parent = engine::Node::create();
    engine::Node* child = engine::Node::create();
    parent->addChild(child);
    child->setVisible(false);
    EXPECT_TRUE(ScreenMetrics::getScreenNodeVisible(child)) << "its own visibility is not looked at";
    child->setVisible(true);
    parent->setVisible(false);
    EXPECT_FALSE(ScreenMetrics::getScreenNodeVisible(child));
    EXPECT_FALSE(ScreenMetrics::getScreenNodeVisible(nullptr));
}

// The limit itself is included: 1200 / 800 is exactly 1.5 and moves up, 1199 / 800 is just below
// and does not. The first check uses the fixture's 720 x 1280, an aspect of about 1.78.
TEST_F(ScreenScaleTest, MoveUpFromAnAspectOfOneAndAHalf) {
    EXPECT_TRUE(ScreenMetrics::getOffsetMoveUp());
    director()->getOpenGLView()->setFrameSize({800, 1200});
    EXPECT_TRUE(ScreenMetrics::getOffsetMoveUp());
    director()->getOpenGLView()->setFrameSize({800, 1199});
    EXPECT_FALSE(ScreenMetrics::getOffsetMoveUp());
}

}  // namespace
