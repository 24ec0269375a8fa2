/*
 * Drives a tool tray with simulated touches and checks how ToolView turns them into drags, pulls
 * and clicks. A probe subclass hands a fixture scene to the base class and records the calls of
 * its hooks, while the tests read the drag copy, the sounds played and the state of the tool
 * nodes. Tests step time by hand, so slides and growth can be sampled part way. The later tests
 * call the box, reset, slide and shake methods directly, without a drag.
 */
#include "game/framework/tool_view.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/scene/sprite.h"
#include "game/framework/button_layer.h"
#include "game/stage/effect_layer.h"
#include "game/stage/main_layer.h"
#include "tests/game/framework/framework_view_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using framework_views::loadFixture;

constexpr float kTolerance = 1e-3f;
// Past the slide-back of a drag copy.
constexpr double kAfterSlideBack = DropView::kSlideBackSeconds + 0.05;

// The tray of tool_tray.csb: a page of tools with a shadow and a decoration, and a page of two boxes.
// Its drag hook takes the tool under the finger when allowed and drags a copy of it.
class ProbeTray final : public ToolView {
public:
    static ProbeTray* create(bool takesDrags) { return engine::createAutoreleased<ProbeTray>(takesDrags); }
    explicit ProbeTray(bool takesDrags) : takesDrags_(takesDrags) {}

    void onRun() override {
        engine::Node* ui = loadFixture("tool_tray.csb");
        if (ui == nullptr) return;
        addChild(ui);
        setUINode(ui);
    }
    bool onToolDropBegan(engine::Touch* touch) override {
        // The name goes in before the refusal below, so a tray that takes no drags still shows
        // which tool the touch picked, and an empty list means it picked none.
        dropBegan.push_back(getClickNode()->getName());
        if (!takesDrags_) return false;
        setDropNode(getClickNode());
        // onDropBegin is passed no node, so the tool is named through setDropNode first. The 1.2f
        // is the scale the copy grows to, as a factor of the tool's own scale on the window.
        onDropBegin(touch, "", false, 0, 1.2f, false);
        return true;
    }
    void onToolDropMoved(engine::Touch* touch) override {
        ++dropMoved;
        onDropMove(touch);
    }
    void onToolDropEnded(engine::Touch* touch) override {
        ++dropEnded;
        onDropEnd(touch);
    }
    void onToolClick(engine::Touch*) override { clicked.push_back(getClickNode()->getName()); }

    std::vector<std::string> dropBegan;
    int dropMoved = 0;
    int dropEnded = 0;
    std::vector<std::string> clicked;

private:
    // When false, the hook refuses after recording, so no copy is made and the touch can still end
    // as a click.
    bool takesDrags_;
};

class ToolViewTest : public framework_views::ViewTest {
protected:
    // The main layer owns the tray and the pointer returned is borrowed. A test that removes the
    // tray and then goes on using it or one of its tools takes an engine::RefPtr first.
    ProbeTray* addTray(bool takesDrags) {
        ProbeTray* tray = ProbeTray::create(takesDrags);
        MainLayer::getInstance()->addChild(tray);
        return tray;
    }
    static engine::Node* tool(ProbeTray* tray, const std::string& path) { return findByPath(tray, path); }
    /// A point of the tray's design space on the window.
    static engine::Vec2 onWindow(ProbeTray* tray, float x, float y) {
        return tray->getUINode()->convertToWorldSpace(engine::Vec2(x, y));
    }
};

TEST_F(ToolViewTest, DragOnTouchStartsAtTouchDownAndTheCopySlidesBack) {
    ProbeTray* tray = addTray(true);
    ASSERT_EQ(tray->getDropType(), TOOL_DROP_ON_TOUCH);
    engine::Node* comb = tool(tray, "page1/comb");
    engine::Node* shadow = tool(tray, "page1/yingzi");
    const engine::Vec2 down = worldOf(comb);

    touchDown(down);
    ASSERT_EQ(tray->dropBegan, std::vector<std::string>{"comb"});
    engine::Node* copy = dropCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->getLocalZOrder(), EffectLayer::kDropViewZOrder);
    // The copy stands in for the tool, so the tool and its shadow stay hidden until the copy is
    // gone.
    EXPECT_FALSE(comb->isVisible());
    EXPECT_FALSE(shadow->isVisible());
    EXPECT_EQ(timesPlayed("drop_music.mp3"), 1);

    const engine::Vec2 moved(down.x + 120, down.y + 300);
    touchMove(moved);
    EXPECT_EQ(tray->dropMoved, 1);
    EXPECT_NEAR(copy->getPositionX(), moved.x, kTolerance);
    EXPECT_NEAR(copy->getPositionY(), moved.y, kTolerance);

    touchUp(moved);
    EXPECT_EQ(tray->dropEnded, 1);
    EXPECT_TRUE(tray->clicked.empty());
    // Half way, the copy must still be there. The next step adds a whole slide and 0.05 s, which
    // brings the total to one and a half slides and past the end.
    step(DropView::kSlideBackSeconds / 2);
    EXPECT_NE(dropCopy(), nullptr);
    step(kAfterSlideBack);
    EXPECT_EQ(dropCopy(), nullptr);
    EXPECT_TRUE(comb->isVisible());
    EXPECT_TRUE(shadow->isVisible());
    EXPECT_EQ(tray->getDropNode(), nullptr);
    EXPECT_EQ(tray->getDropingView(), nullptr);
}

TEST_F(ToolViewTest, TheCopyGrowsInTurningBackFromThirtyDegrees) {
    ProbeTray* tray = addTray(true);
    engine::Node* comb = tool(tray, "page1/comb");
    touchDown(worldOf(comb));
    engine::Node* copy = dropCopy();
    ASSERT_NE(copy, nullptr);
    // The copy starts at 0.8 of the tool's window scale, turned 30 degrees, and ends at 1.2 of it, upright.
    const float toolScale = comb->getScaleX() * uiScale();
    // Read before time is stepped, so these are the values the growth starts from.
    EXPECT_NEAR(copy->getScaleX(), DropView::kGrowFromFactor * toolScale, kTolerance);
    EXPECT_NEAR(copy->getRotation(), DropView::kGrowTurnDegrees, kTolerance);
    EXPECT_NEAR(copy->getAnchorPoint().x, DropView::kCopyAnchorX, kTolerance);
    step(DropView::kGrowSeconds + 0.05);
    EXPECT_NEAR(copy->getScaleX(), 1.2f * toolScale, kTolerance);
    EXPECT_NEAR(copy->getRotation(), 0, kTolerance);
    touchUp(worldOf(comb));
}

TEST_F(ToolViewTest, TouchDownPicksTheTopMostToolButNeverAShadowOrDecoration) {
    struct Case {
        float x, y;  // design points
        const char* picked;
    };
    const Case cases[] = {
        {150, 300, "comb"},                       // under the decoration "noclick"
        {300, 300, "dryer"}, {465, 300, "ring"},  // where the gem and the ring overlap, the later one
        {420, 300, "gem"},   {150, 230, ""},      // the comb's shadow alone
        {600, 100, ""},                           // nothing
    };
    // A tray that refuses drags makes no copy, so the effect layer lets the next case's tap
    // through without any waiting in between.
    ProbeTray* tray = addTray(false);
    for (const Case& c : cases) {
        tray->dropBegan.clear();
        tap(onWindow(tray, c.x, c.y));
        const std::vector<std::string> expected =
            *c.picked ? std::vector<std::string>{c.picked} : std::vector<std::string>{};
        EXPECT_EQ(tray->dropBegan, expected) << c.x << ", " << c.y;
    }
}

TEST_F(ToolViewTest, ARefusedDragIsATapOnlyWithinFiftyWindowPixels) {
    struct Case {
        float dx, dy;  // window pixels
        bool tap;
    };
    // The limit holds for each axis apart and not for the distance: (50.9, 50.9) is about 72
    // pixels away and is still a tap. A fraction above 50 is let through, while 51 on one axis is
    // too far.
    const Case cases[] = {
        {50, 0, true}, {0, -50, true}, {50.9f, 50.9f, true}, {51, 0, false}, {0, 51, false}, {-51, 0, false},
    };
    ProbeTray* tray = addTray(false);
    const engine::Vec2 down = worldOf(tool(tray, "page1/dryer"));
    for (const Case& c : cases) {
        tray->clicked.clear();
        audio().clear();
        touchDown(down);
        touchUp(engine::Vec2(down.x + c.dx, down.y + c.dy));
        EXPECT_EQ(tray->clicked.size(), c.tap ? 1u : 0u) << c.dx << ", " << c.dy;
        EXPECT_EQ(timesPlayed("click_btn.mp3"), c.tap ? 1 : 0) << c.dx << ", " << c.dy;
    }
    EXPECT_EQ(tray->dropEnded, 0);
}

TEST_F(ToolViewTest, OnPullADragStartsOnlyOnceTheToolLeavesTheTrayBySixtyDesignPoints) {
    struct Case {
        bool column;
        float dx, dy;  // design points
        bool drags;
    };
    // Just past 60, so that float rounding of the finger's path cannot decide the case.
    constexpr float kSixty = ToolView::kPullDesignPoints + 0.01f;
    // Travel along the tray does not count: 200 points sideways with 59 up starts nothing in a
    // row, and 200 up with 59 to the left starts nothing in a column.
    const Case cases[] = {
        {false, 200, 59, false},                               // a row: upwards only
        {false, 0, kSixty, true}, {false, 0, -kSixty, false},  // downwards never pulls
        {true, -kSixty, 0, true},                              // a column: leftwards only
        {true, kSixty, 0, false}, {true, -59, 200, false},
    };
    for (const Case& c : cases) {
        ProbeTray* tray = addTray(true);
        tray->setDropType(TOOL_DROP_ON_PULL);
        tray->setIsVertical(c.column);
        const engine::Vec2 down = worldOf(tool(tray, "page1/dryer"));
        touchDown(down);
        EXPECT_TRUE(tray->dropBegan.empty());
        touchMove(engine::Vec2(down.x + c.dx * uiScale(), down.y + c.dy * uiScale()));
        EXPECT_EQ(!tray->dropBegan.empty(), c.drags) << c.column << " " << c.dx << ", " << c.dy;
        // The copy must appear in the very move that passes the limit, with no time stepped in
        // between.
        EXPECT_EQ(dropCopy() != nullptr, c.drags);
        touchUp(down);
        EXPECT_EQ(tray->dropEnded, c.drags ? 1 : 0);
        // The next case puts its own tray in the same place, so this one must be gone and its copy
        // with it, or the next touches would go to the wrong receiver.
        tray->removeFromParent();
        step(kAfterSlideBack);
    }
}

TEST_F(ToolViewTest, TheEffectLayerSwallowsTouchesExactlyWhileACopyExists) {
    framework_views::TouchProbe* screen = addProbe();
    ProbeTray* tray = addTray(true);
    const engine::Vec2 comb = worldOf(tool(tray, "page1/comb"));
    const engine::Vec2 elsewhere = onWindow(tray, 340, 900);

    // A tap beside the tools while no copy exists shows that this point reaches the probe, so a
    // missing count later means the touch was swallowed.
    tap(elsewhere);
    EXPECT_EQ(screen->began, 1);

    touchDown(comb);
    touchUp(comb);
    ASSERT_NE(dropCopy(), nullptr);
    // The copy is sliding back: nothing below the effect layer gets a touch, not even the tray.
    tap(elsewhere);
    tap(comb);
    // Still 1: the touch that began the drag was claimed by the tray, and the two taps by the
    // effect layer.
    EXPECT_EQ(screen->began, 1);
    EXPECT_EQ(tray->dropBegan.size(), 1u);

    step(kAfterSlideBack);
    tap(elsewhere);
    EXPECT_EQ(screen->began, 2);
}

TEST_F(ToolViewTest, TheCopyIsRemovedWhenTheTrayLeavesMidDrag) {
    framework_views::TouchProbe* screen = addProbe();
    ProbeTray* tray = addTray(true);
    engine::Node* comb = tool(tray, "page1/comb");
    // The corner buttons (the button layer's first menu) slide aside for the drag.
    engine::Node* buttons = ButtonLayer::getInstance()->getChildren().front();
    const engine::Vec2 buttonsHome = buttons->getPosition();
    touchDown(worldOf(comb));
    ASSERT_NE(dropCopy(), nullptr);
    // Waits until the buttons have moved aside. Without the check that they did, finding them at
    // home at the end would prove nothing.
    step(ButtonLayer::kDropSlideSeconds + 0.05);
    ASSERT_GT(buttonsHome.distance(buttons->getPosition()), 1);

    // Removing the tray lets go of its tools, so the comb is held for its visibility to be read
    // afterwards.
    engine::RefPtr<engine::Node> keptComb(comb);
    tray->removeFromParent();
    settle();
    EXPECT_EQ(dropCopy(), nullptr);
    EXPECT_TRUE(keptComb->isVisible());
    // The finger lifts when its tray is already off the stage, and the step that follows gives the
    // buttons time to slide home.
    touchUp(engine::Vec2(300, 300));
    step(kAfterSlideBack);
    EXPECT_NEAR(buttonsHome.distance(buttons->getPosition()), 0, kTolerance);

    tap(engine::Vec2(300, 900));
    EXPECT_EQ(screen->began, 1);
}

TEST_F(ToolViewTest, TheCopyIsRemovedWhenTheTrayLeavesDuringTheSlideBack) {
    framework_views::TouchProbe* screen = addProbe();
    ProbeTray* tray = addTray(true);
    const engine::Vec2 comb = worldOf(tool(tray, "page1/comb"));
    touchDown(comb);
    touchUp(comb);
    step(DropView::kSlideBackSeconds / 3);
    ASSERT_NE(dropCopy(), nullptr);

    tray->removeFromParent();
    settle();  // the tray is gone before its copy's slide would have ended
    EXPECT_EQ(dropCopy(), nullptr);
    // Steps over the moment the slide would have ended, so an action that outlived the tray would
    // still run here.
    step(kAfterSlideBack);
    tap(engine::Vec2(300, 900));
    EXPECT_EQ(screen->began, 1);
}

TEST_F(ToolViewTest, TheCopyGoesWithTheScreenWhenTheLayersAreCleared) {
    ProbeTray* tray = addTray(true);
    engine::RefPtr<engine::Node> comb(tool(tray, "page1/comb"));
    touchDown(worldOf(comb.get()));
    // A screen change clears the effect layer first and the main layer after it.
    EffectLayer::getInstance()->removeAllChildren();
    // The release comes when the copy has already gone with the effect layer's children. The tray
    // must hold no pointer to it, and as no time is stepped, the comb has to be visible at once,
    // without a slide-back.
    touchUp(worldOf(comb.get()));
    EXPECT_EQ(tray->getDropingView(), nullptr);
    EXPECT_TRUE(comb->isVisible());
    MainLayer::getInstance()->removeAllChildren();
    settle();
    step(kAfterSlideBack);
    EXPECT_EQ(dropCopy(), nullptr);
}

// A box is two nodes with a common stem, ending in _kai when open and _guan when closed, and just
// one of the two shows.
TEST_F(ToolViewTest, BoxesOpenAndCloseInPairs) {
    struct Case {
        const char* given;  // "" for none
        bool heziOpen, heziClosed, lanOpen, lanClosed;
    };
    // The cases share one tray and run in order, each starting from the state the one before left:
    // the third closes the box that the second opened.
    const Case cases[] = {
        {"", false, true, false, true},
        {"hezi_guan", true, false, false, true},  // a closed box opens, the others close
        {"hezi_kai", false, true, false, true},   // an open box closes with all the others
        {"lan_guan", false, true, true, false},
    };
    ProbeTray* tray = addTray(false);
    engine::Node* guan = tool(tray, "page2/guan");  // four letters: a box tail with no stem
    for (const Case& c : cases) {
        tray->onDecodeHeZiState(*c.given ? tool(tray, std::string("page2/") + c.given) : nullptr);
        EXPECT_EQ(tool(tray, "page2/hezi_kai")->isVisible(), c.heziOpen) << c.given;
        EXPECT_EQ(tool(tray, "page2/hezi_guan")->isVisible(), c.heziClosed) << c.given;
        EXPECT_EQ(tool(tray, "page2/lan_kai")->isVisible(), c.lanOpen) << c.given;
        EXPECT_EQ(tool(tray, "page2/lan_guan")->isVisible(), c.lanClosed) << c.given;
        EXPECT_TRUE(guan->isVisible()) << c.given;
    }
}

TEST_F(ToolViewTest, ResettingPutsEveryToolBackAsRecordedAndClosesTheBoxes) {
    ProbeTray* tray = addTray(false);
    engine::Node* comb = tool(tray, "page1/comb");
    const std::vector<TOOLPOSITION>& records = tray->getToolPositions();
    ASSERT_EQ(records.size(), 11u);  // shadows and decorations included
    // The record's name is the page's name and the tool's joined with nothing between: page1 and
    // comb give page1comb.
    EXPECT_EQ(records.front().name, "page1comb");
    EXPECT_EQ(records.front().tag, 1);

    // Moves the recorded properties away from their fixture values and opens a box as well, so
    // that anything the reset missed would show below.
    comb->setPosition(10, 20);
    comb->setRotation(90);
    comb->setColor(engine::Color3B::gray());
    comb->setOpacity(0);
    comb->setVisible(false);
    tray->onDecodeHeZiState(tool(tray, "page2/hezi_guan"));
    tray->onInitTool();

    EXPECT_NEAR(comb->getPositionX(), 150, kTolerance);
    EXPECT_NEAR(comb->getPositionY(), 300, kTolerance);
    EXPECT_NEAR(comb->getRotation(), 10, kTolerance);
    EXPECT_EQ(comb->getColor(), engine::Color3B::white());
    EXPECT_EQ(comb->getOpacity(), 255);
    EXPECT_TRUE(comb->isVisible());
    EXPECT_FALSE(tool(tray, "page2/hezi_kai")->isVisible());
    EXPECT_TRUE(tool(tray, "page2/hezi_guan")->isVisible());

    // Entering again records nothing new: the tools may have moved since.
    engine::RefPtr<ProbeTray> kept(tray);
    // Taken off without cleanup and kept alive by the reference above, the same tray can enter
    // again. A second recording would add to the 11 records or take (10, 20) as the comb's home,
    // and the reset would then not bring it back to 150.
    tray->removeFromParentAndCleanup(false);
    comb->setPosition(10, 20);
    MainLayer::getInstance()->addChild(tray);
    EXPECT_EQ(tray->getToolPositions().size(), 11u);
    tray->onInitTool();
    EXPECT_NEAR(comb->getPositionX(), 150, kTolerance);
}

TEST_F(ToolViewTest, TraysSlideFourHundredDesignPointsInHalfASecond) {
    struct Case {
        TOOL_COME_ROTAION direction;
        bool comes;
        engine::Vec2 far;  // window pixels on the 720 x 1280 window
    };
    // Design points are stretched to the window by axis: 400 across becomes 400 * 720 / 680, about
    // 423.5 pixels, and 400 down becomes 400 * 1280 / 1024 = 500.
    const Case cases[] = {
        {TOOL_COME_FROM_RIGHT, true, engine::Vec2(400 * 720.0f / 680, 0)},
        {TOOL_COME_FROM_BOTTOM, true, engine::Vec2(0, -400 * 1280.0f / 1024)},
        {TOOL_COME_TO_RIGHT, false, engine::Vec2(400 * 720.0f / 680, 0)},
        {TOOL_COME_TO_BOTTOM, false, engine::Vec2(0, -400 * 1280.0f / 1024)},
    };
    ProbeTray* tray = addTray(false);
    for (const Case& c : cases) {
        tray->setPosition(0, 0);
        // A coming tray is set at the far point at once, before any time is stepped, and slides
        // home. A leaving one starts at home and ends at the far point.
        if (c.comes) {
            tray->addComeAction(c.direction);
            EXPECT_NEAR(tray->getPositionX(), c.far.x, kTolerance);
            EXPECT_NEAR(tray->getPositionY(), c.far.y, kTolerance);
        } else {
            tray->addExitAction(c.direction);
        }
        step(ToolView::kSlideSeconds + 0.05);
        const engine::Vec2 end = c.comes ? engine::Vec2() : c.far;
        EXPECT_NEAR(tray->getPositionX(), end.x, kTolerance) << c.direction;
        EXPECT_NEAR(tray->getPositionY(), end.y, kTolerance) << c.direction;
    }
    // A slide the tray does not know only stops the running one.
    tray->addExitAction(TOOL_COME_TO_BOTTOM);
    // TOOL_COME_TO_BOTTOM is a way out and not a way in, so this call starts no slide. The time
    // stepped next would have carried the exit 500 pixels down had it not been stopped.
    tray->addComeAction(TOOL_COME_TO_BOTTOM);
    step(ToolView::kSlideSeconds + 0.05);
    EXPECT_NEAR(tray->getPositionX(), 0, kTolerance);
    EXPECT_NEAR(tray->getPositionY(), 0, kTolerance);
}

TEST_F(ToolViewTest, ShakingRocksTheTappedToolBetweenFifteenDegreesEachWay) {
    ProbeTray* tray = addTray(false);
    engine::Node* dryer = tool(tray, "page1/dryer");
    // The tap sets the click node, which is the tool that onToolClickShake rocks.
    tap(worldOf(dryer));
    ASSERT_EQ(tray->getClickNode(), dryer);
    tray->onToolClickShake();
    // Sampled a frame either side of each swing's end, where the tool turns 1 degree a frame.
    constexpr float kFrameSlack = 1.5f;
    // The first sample lies one frame past the end of a swing. The later steps are exactly one
    // swing long, so they stay one frame past each end, and the slack of 1.5 covers that frame's 1
    // degree.
    step(ToolView::kShakeSwingSeconds + kFrameSeconds);
    EXPECT_NEAR(dryer->getRotation(), -ToolView::kShakeDegrees, kFrameSlack);
    step(ToolView::kShakeSwingSeconds);
    EXPECT_NEAR(dryer->getRotation(), ToolView::kShakeDegrees, kFrameSlack);
    step(ToolView::kShakeSwingSeconds);
    EXPECT_NEAR(dryer->getRotation(), -ToolView::kShakeDegrees, kFrameSlack);
}

TEST_F(ToolViewTest, ATrayWithoutItsToolNodeSaysSoAndClaimsNothing) {
    // Sets no UI node and overrides no hook, so the base class is seen on its own.
    class EmptyTray final : public ToolView {
    public:
        EmptyTray() = default;
    };
    testing_support::LogCapture log;
    framework_views::TouchProbe* screen = addProbe();
    MainLayer::getInstance()->addChild(engine::createAutoreleased<EmptyTray>());
    EXPECT_TRUE(log.contains("has no \"tool\" node"));
    tap(engine::Vec2(300, 300));
    EXPECT_EQ(screen->began, 1);
}

}  // namespace
