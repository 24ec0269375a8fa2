/*
 * Checks the hint hands and markers the head manager puts on the effect layer: the tapping,
 * sliding and circling hands and the guide markers. Targets sit on a screen node away from the
 * origin, so their positions must be converted before they match those of a hint on the layer.
 * Hints are looked up there by name, which lets the tests count them and see which calls replace
 * or clear others. Stepping the clock then shows the looping motions and picture changes, and the
 * last tests cover removal, a cleared layer and null targets.
 */
#include "game/framework/head_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/scene/sprite_frame.h"
#include "game/stage/effect_layer.h"
#include "game/stage/screen_metrics.h"
#include "tests/game/framework/effect_layer_scene.h"
#include "tests/support/log_capture.h"

namespace {

constexpr float kTolerance = 1e-3f;

class HeadManagerTest : public framework_effects::EffectLayerSceneTest {
protected:
    void SetUp() override {
        EffectLayerSceneTest::SetUp();
        // The offset (5, 7) is part of the expected hint positions: a target at (10, 20) on this
        // node must put its hint at (15, 27).
        screen_ = runEffectLayerScene({5, 7});
    }

    /// A target of the given size, anchor and scale on a screen node that sits at (5, 7).
    engine::Node* addTarget(const engine::Vec2& position, const engine::Size& size = {100, 50},
                            const engine::Vec2& anchor = {0, 0}, float scale = 1, int tag = -1) {
        engine::Node* node = engine::Node::create();
        node->setContentSize(size);
        node->setAnchorPoint(anchor);
        node->setScale(scale);
        node->setPosition(position);
        // A guide marker takes over its target's tag, so tests that tell markers apart must pass
        // one here; the default of -1 serves the others.
        node->setTag(tag);
        screen_->addChild(node);
        return node;
    }

    static EffectLayer* layer() { return EffectLayer::getInstance(); }
    static HeadManager* heads() { return HeadManager::getInstance(); }

    // Collects all the layer's children of one name in child order, as guide markers share a name.
    // The pointers are not owned and must not be used after the hint has been removed.
    static std::vector<engine::Node*> named(const std::string& name) {
        std::vector<engine::Node*> found;
        for (engine::Node* child : layer()->getChildren()) {
            if (child->getName() == name) found.push_back(child);
        }
        return found;
    }
    // Null when no child has the name or when it is not a sprite, so tests that go on using the
    // hint assert it first.
    static engine::Sprite* hint(const std::string& name) {
        return dynamic_cast<engine::Sprite*>(layer()->getChildByName(name));
    }

    // Parent of the targets, set in SetUp; the scene graph holds it, not this pointer.
    engine::Node* screen_ = nullptr;
};

// With the target covering (10, 10) to (210, 110), the centre is (110, 60) and the middle of the
// right edge (210, 60). HEAD_AT_POSITION gives the node's own position, and so does the value 5.
// Each pass must leave a single hand, so a new call replaces the last one.
TEST_F(HeadManagerTest, TappingHandSitsOnTheChosenSpotOfItsTarget) {
    struct Case {
        HEADPOSITION position;
        engine::Vec2 spot;  // in the target's parent's space
    };
    // A 100 x 50 target, anchor (0, 0), scale 2, at (10, 10): 200 x 100 on screen.
    const Case cases[] = {
        {HEAD_CENTER, {110, 60}},
        {HEAD_BOTTOM_LEFT, {10, 10}},
        {HEAD_RIGHT, {210, 60}},
        {HEAD_AT_POSITION, {10, 10}},
        {static_cast<HEADPOSITION>(5), {10, 10}},
    };
    engine::Node* target = addTarget({10, 10}, {100, 50}, {0, 0}, 2);
    for (const Case& c : cases) {
        heads()->addClickHead(target, c.position);
        ASSERT_EQ(named("click_head").size(), 1u) << c.position;
        EXPECT_EQ(hint("click_head")->getPosition(), c.spot + engine::Vec2(5, 7)) << c.position;
    }
    // With anchor (0, 0) the bottom-left corner and the position coincide. A centred anchor parts
    // them: the 40 x 20 target at (100, 100) has its corner at (80, 90), which is (85, 97) on the
    // layer.
    engine::Node* centred = addTarget({100, 100}, {40, 20}, {0.5f, 0.5f});
    heads()->addClickHead(centred, HEAD_BOTTOM_LEFT);
    EXPECT_EQ(hint("click_head")->getPosition(), engine::Vec2(85, 97));
}

TEST_F(HeadManagerTest, TappingHandAlternatesItsTwoPictures) {
    heads()->addClickHead(addTarget({0, 0}), HEAD_CENTER);
    engine::Sprite* hand = hint("click_head");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getLocalZOrder(), EffectLayer::kHeadZOrder);
    EXPECT_EQ(hand->getAnchorPoint(), engine::Vec2(0.25f, 0.7f));
    EXPECT_FLOAT_EQ(hand->getScale(), ScreenMetrics::getScreenSmallScale680_1024());
    // Frames are compared through isFrameDisplayed, against ones made here from the picture files.
    engine::RefPtr<engine::SpriteFrame> first = engine::SpriteFrame::create("head_click1.png");
    engine::RefPtr<engine::SpriteFrame> second = engine::SpriteFrame::create("head_click2.png");
    EXPECT_TRUE(hand->isFrameDisplayed(first.get()));
    // The samples fall at 0.35, 0.65 and 0.95 s and find the second, first and second picture.
    // That fits a change every 0.3 s, and keeps each sample 0.05 s away from a change, where one
    // frame more or less would decide the result.
    step(0.35);
    EXPECT_TRUE(hand->isFrameDisplayed(second.get()));
    step(0.3);
    EXPECT_TRUE(hand->isFrameDisplayed(first.get()));
    step(0.3);
    EXPECT_TRUE(hand->isFrameDisplayed(second.get()));
}

// Goes through the hints in turn: a slide clears the three markers, a tap then clears both the
// slide and a new marker, and a slide from a node clears the tap. Only the hint added last may
// remain.
TEST_F(HeadManagerTest, ATapOrSlideClearsTheOtherHandAndEveryGuideMarker) {
    for (int tag : {1, 2, 3}) heads()->addGuideHead(addTarget({10.0f * tag, 0}, {10, 10}, {0, 0}, 1, tag));
    ASSERT_EQ(named("tishiquan_head").size(), 3u);
    heads()->addMoveHead({0, 0}, {100, 0});
    EXPECT_TRUE(named("tishiquan_head").empty());
    EXPECT_EQ(named("move_head").size(), 1u);

    heads()->addGuideHead(addTarget({0, 0}));
    heads()->addClickHead(addTarget({0, 0}), HEAD_CENTER);
    EXPECT_TRUE(named("move_head").empty());
    EXPECT_TRUE(named("tishiquan_head").empty());
    EXPECT_EQ(named("click_head").size(), 1u);

    // The form from a node to a point: the start is converted, (20, 30) + (5, 7) = (25, 37),
    // before the hand is placed.
    heads()->addMoveHead(addTarget({20, 30}), engine::Vec2(300, 300));
    EXPECT_TRUE(named("click_head").empty());
    ASSERT_EQ(named("move_head").size(), 1u);
    EXPECT_EQ(hint("move_head")->getPosition(), engine::Vec2(25, 37));
}

TEST_F(HeadManagerTest, SlidingHandReachesItsEndInThreeSecondsAndStartsAgain) {
    heads()->addMoveHead({100, 100}, {400, 100});
    engine::Sprite* hand = hint("move_head");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getLocalZOrder(), EffectLayer::kHeadZOrder);
    EXPECT_EQ(hand->getAnchorPoint(), engine::Vec2(0, 1));
    EXPECT_EQ(hand->getPosition(), engine::Vec2(100, 100));
    // One frame short of the three seconds the hand is still arriving; at the full time it may
    // already be back at its start.
    step(3 - kFrameSeconds);
    EXPECT_NEAR(hand->getPositionX(), 400, 1.0f);
    // Two frames more carry it past the wrap. Below 150 means it jumped back to 100 and did not
    // slide back from 400.
    step(2 * kFrameSeconds);
    EXPECT_LT(hand->getPositionX(), 150) << "back at the start and sliding again";
    EXPECT_FLOAT_EQ(hand->getPositionY(), 100);
}

// Both ends are converted, not just the start: 10 + 5 = 15 and 110 + 5 = 115.
TEST_F(HeadManagerTest, SlideBetweenTwoNodesUsesTheirWorldPositions) {
    heads()->addMoveHead(addTarget({10, 20}), addTarget({110, 20}));
    engine::Sprite* hand = hint("move_head");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getPosition(), engine::Vec2(15, 27));
    step(3 - kFrameSeconds);
    EXPECT_NEAR(hand->getPositionX(), 115, 0.5f);
}

TEST_F(HeadManagerTest, SlidingHandCanBeHiddenAndShown) {
    // No hand exists yet, so this call finds nothing to hide and must simply return.
    heads()->setMoveHeadVisible(false);
    heads()->addMoveHead({0, 0}, {10, 10});
    heads()->setMoveHeadVisible(false);
    EXPECT_FALSE(hint("move_head")->isVisible());
    heads()->setMoveHeadVisible(true);
    EXPECT_TRUE(hint("move_head")->isVisible());
}

// Markers pile up, one per target, and removeGuideHead with a node takes off that target's marker
// alone, while without an argument it takes them all.
TEST_F(HeadManagerTest, GuideMarkersAreToldApartByTag) {
    engine::Node* three = addTarget({100, 200}, {10, 10}, {0, 0}, 1, 3);
    engine::Node* five = addTarget({300, 200}, {10, 10}, {0, 0}, 1, 5);
    heads()->addGuideHead(three);
    heads()->addGuideHead(five);
    heads()->addClickHead(nullptr, HEAD_CENTER);
    EXPECT_TRUE(named("tishiquan_head").empty()) << "a tap clears the markers even without a target";

    // The tap above cleared both markers, so they are set up again before single removal is tried.
    heads()->addGuideHead(three);
    heads()->addGuideHead(five);
    heads()->removeGuideHead(three);
    const std::vector<engine::Node*> left = named("tishiquan_head");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front()->getTag(), 5);
    heads()->removeGuideHead();
    EXPECT_TRUE(named("tishiquan_head").empty());
}

// Both targets carry tag 2, so removal has to know which node a marker was made for; going by the
// tag alone could take the first target's marker. The one left must stand at (100, 200) + (5, 7) =
// (105, 207).
TEST_F(HeadManagerTest, AGuideMarkerGoesWithItsOwnTargetEvenWhenTagsRepeat) {
    engine::Node* first = addTarget({100, 200}, {10, 10}, {0, 0}, 1, 2);
    engine::Node* second = addTarget({300, 200}, {10, 10}, {0, 0}, 1, 2);
    heads()->addGuideHead(first);
    heads()->addGuideHead(second);
    heads()->removeGuideHead(second);
    const std::vector<engine::Node*> left = named("tishiquan_head");
    ASSERT_EQ(left.size(), 1u);
    EXPECT_EQ(left.front()->getPosition(), engine::Vec2(105, 207));
    // The second target's marker is already gone, yet one with the same tag still stands and must
    // survive this call.
    heads()->removeGuideHead(second);
    EXPECT_EQ(named("tishiquan_head").size(), 1u) << "a node without a marker takes no other's";
}

// A bounce rises 50 in 0.4 s, from 207 to 257, and is back at 207 after 0.8 s. The marker is drawn
// at half the scale used for the tapping hand.
TEST_F(HeadManagerTest, GuideMarkerStandsOnItsTargetAndBounces) {
    heads()->addGuideHead(addTarget({100, 200}, {10, 10}, {0, 0}, 1, 4));
    engine::Sprite* marker = hint("tishiquan_head");
    ASSERT_NE(marker, nullptr);
    EXPECT_EQ(marker->getTag(), 4);
    EXPECT_EQ(marker->getLocalZOrder(), EffectLayer::kHeadZOrder);
    EXPECT_EQ(marker->getAnchorPoint(), engine::Vec2(0.5f, 0));
    EXPECT_FLOAT_EQ(marker->getScale(), ScreenMetrics::getScreenSmallScale680_1024() / 2);
    EXPECT_EQ(marker->getPosition(), engine::Vec2(105, 207));
    step(0.4);
    EXPECT_NEAR(marker->getPositionY(), 257, 0.5f);
    step(0.4);
    EXPECT_NEAR(marker->getPositionY(), 207, kTolerance);
    heads()->addGuideHead(addTarget({0, 0}));
    EXPECT_EQ(named("tishiquan_head").size(), 2u) << "markers add up";
}

// The hand is placed on the first point and its first leg also ends there, so it rests for one leg
// before moving. Three legs make a round, and six show that the next round keeps the same order
// and timing.
TEST_F(HeadManagerTest, PathHandWalksThePointsInOrderAndLoops) {
    const std::vector<engine::Vec2> path = {{100, 100}, {200, 100}, {200, 300}};
    heads()->addMoveHead(path);
    engine::Sprite* hand = hint("move_head");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getPosition(), path[0]);
    EXPECT_EQ(hand->getAnchorPoint(), engine::Vec2(0, 1));
    const std::vector<engine::Vec2> expected = {path[0], path[1], path[2], path[0], path[1], path[2]};
    for (std::size_t leg = 0; leg < expected.size(); ++leg) {
        step(HeadManager::kPathLegSeconds);
        EXPECT_NEAR(hand->getPositionX(), expected[leg].x, kTolerance) << "leg " << leg;
        EXPECT_NEAR(hand->getPositionY(), expected[leg].y, kTolerance) << "leg " << leg;
    }
}

TEST_F(HeadManagerTest, EmptyPathShowsNoHandAndSaysSo) {
    // A hand is already sliding, so the test also shows that an empty path still removes the old
    // one.
    heads()->addMoveHead({0, 0}, {10, 10});
    testing_support::LogCapture log;
    heads()->addMoveHead(std::vector<engine::Vec2>{});
    EXPECT_TRUE(named("move_head").empty());
    EXPECT_TRUE(log.containsAll({"HINT", "empty path"}));
    // Runs on for a second, so that an action left behind by the empty path would get its frames.
    step(1);
}

// The ring lies round (200, 300) + (5, 7) = (205, 307). The four points between the extremes are
// half of each reach away, (20, 10), which makes the path a diamond. It starts at the top and goes
// by the left, the bottom and the right.
TEST_F(HeadManagerTest, CirclingHandGoesRoundTheEightPoints) {
    // Centre (200, 300) on the screen node, 80 x 40: the ring is 40 across and 20 up and down.
    heads()->addCircleHead(addTarget({200, 300}, {80, 40}));
    engine::Sprite* hand = hint("circle_head");
    ASSERT_NE(hand, nullptr);
    EXPECT_EQ(hand->getLocalZOrder(), EffectLayer::kHeadZOrder);
    const engine::Vec2 o(205, 307);
    const std::vector<engine::Vec2> ring = {o + engine::Vec2(0, 20),  o + engine::Vec2(-20, 10),
                                            o + engine::Vec2(-40, 0), o + engine::Vec2(-20, -10),
                                            o + engine::Vec2(0, -20), o + engine::Vec2(20, -10),
                                            o + engine::Vec2(40, 0),  o + engine::Vec2(20, 10)};
    EXPECT_EQ(hand->getPosition(), ring[0]);
    // Counts from 1 because, unlike the path hand, this one leaves its start on the first leg. The
    // remainder wraps the index: leg 8 is back at ring[0], and sixteen legs make two rounds.
    for (std::size_t leg = 1; leg <= 2 * ring.size(); ++leg) {
        step(HeadManager::kCircleLegSeconds);
        const engine::Vec2 at = ring[leg % ring.size()];
        EXPECT_NEAR(hand->getPositionX(), at.x, kTolerance) << "leg " << leg;
        EXPECT_NEAR(hand->getPositionY(), at.y, kTolerance) << "leg " << leg;
    }
}

// Unlike guide markers, circling hands do not add up, even for different targets.
TEST_F(HeadManagerTest, ASecondCircleReplacesTheFirst) {
    heads()->addCircleHead(addTarget({0, 0}));
    heads()->addCircleHead(addTarget({100, 100}));
    EXPECT_EQ(named("circle_head").size(), 1u);
    heads()->removeCircleHead();
    EXPECT_TRUE(named("circle_head").empty());
}

TEST_F(HeadManagerTest, RemovalsTakeTheHintsOffWithTheirActionsStopped) {
    heads()->addClickHead(addTarget({0, 0}), HEAD_CENTER);
    // The counted reference outlives the removal, so the parent and the running actions can be
    // read from a hand that has left the layer.
    engine::RefPtr<engine::Node> click = layer()->getChildByName("click_head");
    heads()->removeClickHead();
    EXPECT_EQ(click->getParent(), nullptr);
    EXPECT_EQ(click->getNumberOfRunningActions(), 0u);

    heads()->addMoveHead({0, 0}, {10, 10});
    engine::RefPtr<engine::Node> move = layer()->getChildByName("move_head");
    heads()->removeMoveHead();
    EXPECT_EQ(move->getParent(), nullptr);
    EXPECT_EQ(move->getNumberOfRunningActions(), 0u);
}

// Empties the layer directly, without the manager's own removal calls. The hints' looping actions
// would never end by themselves, so they have to stop when their node is taken off.
TEST_F(HeadManagerTest, ClearingTheEffectLayerEndsEveryHint) {
    heads()->addGuideHead(addTarget({0, 0}));
    heads()->addCircleHead(addTarget({0, 0}));
    // A single list of points picks the path form. It leaves the guide marker standing, unlike the
    // slide between two points, and the count of three below depends on that.
    heads()->addMoveHead({{0, 0}, {50, 50}});
    // Copies the child list into counted references first, since removeAllChildren empties the
    // list and lets go of the nodes.
    std::vector<engine::RefPtr<engine::Node>> hints(layer()->getChildren().begin(),
                                                    layer()->getChildren().end());
    ASSERT_EQ(hints.size(), 3u);
    layer()->removeAllChildren();
    step(1);
    for (const engine::RefPtr<engine::Node>& hint : hints) {
        EXPECT_EQ(hint->getNumberOfRunningActions(), 0u) << hint->getName();
        EXPECT_EQ(hint->getParent(), nullptr) << hint->getName();
    }
}

// Each of the four calls must log one problem and put nothing on the layer.
TEST_F(HeadManagerTest, MissingTargetsAreLogged) {
    testing_support::LogCapture log;
    heads()->addGuideHead(nullptr);
    heads()->removeGuideHead(nullptr);
    heads()->addCircleHead(nullptr);
    // The cast gives the null a node type, which selects the form that slides from a node to a
    // point.
    heads()->addMoveHead(static_cast<engine::Node*>(nullptr), engine::Vec2(1, 1));
    EXPECT_EQ(log.problemCount(), 4);
    EXPECT_EQ(layer()->getChildrenCount(), 0u);
}

}  // namespace
