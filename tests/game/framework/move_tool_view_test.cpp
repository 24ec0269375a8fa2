/*
 * Drives a three-page tool tray with simulated touches and checks where the pages come to rest,
 * which page is current and whether a press became a tap, a drag or a page turn. The fixture adds
 * a probe view to the main layer and runs its opening sweep to the end, so the tests start from
 * page 1 at rest. At rest the "tool" node's x is (1 - page) * kPageWidth, which the tests read
 * beside the probe's counters. After a release they step past the settle time before reading
 * positions.
 */
#include "game/framework/move_tool_view.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/sprite.h"
#include "game/stage/main_layer.h"
#include "tests/game/framework/framework_view_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using framework_views::loadFixture;

constexpr float kTolerance = 1e-3f;
// The extra 0.05 s carries a step past the end of the settling move, so a position read afterwards
// is the final one.
constexpr double kAfterSettle = MoveToolView::kSettleSeconds + 0.05;
// The fixture window's width, and the swipe that turns a page: more than a seventh of it.
constexpr float kWindowWidth = 720;
// About 102.86 pixels. The tests go one pixel to either side of it.
constexpr float kTurn = kWindowWidth / 7;

// The three-page tray of paged_tray.csb; its drag hook takes any tool pulled out.
class ProbePages final : public MoveToolView {
public:
    static ProbePages* create() { return engine::createAutoreleased<ProbePages>(); }
    ProbePages() = default;

    void onRun() override {
        engine::Node* ui = loadFixture("paged_tray.csb");
        if (ui == nullptr) return;
        addChild(ui);
        setUINode(ui);
        setMaxPage(kPages);
        // Comes last, once the UI node and the page count are set. With false the view opens with
        // the sweep that SetUp waits out.
        onInitPage(false);
    }
    void onDecodePage() override { ++decoded; }
    bool onToolDropBegan(engine::Touch* touch) override {
        // The pressed tool has to be the drop node before onDropBegin starts the drag.
        setDropNode(getClickNode());
        onDropBegin(touch, "", false, 0, 1.2f, false);
        return true;
    }
    void onToolDropEnded(engine::Touch* touch) override { onDropEnd(touch); }
    void onToolClick(engine::Touch*) override { ++clicked; }

    static constexpr int kPages = 3;
    // A swipe that changes the page adds one; the opening sweep and a swipe that stays on its page
    // add none.
    int decoded = 0;
    int clicked = 0;
};

class MoveToolViewTest : public framework_views::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        pages_ = ProbePages::create();
        MainLayer::getInstance()->addChild(pages_);
        step(ProbePages::kPages * MoveToolView::kSweepSecondsPerPage + 0.05);
    }
    engine::Node* toolRoot() const { return pages_->getUINode()->getChildByName("tool"); }
    // A point on the background, clear of the tools.
    engine::Vec2 onBackground() const {
        // The point is in the UI node's own coordinates, while touches take world points.
        return pages_->getUINode()->convertToWorldSpace(engine::Vec2(500, 150));
    }
    // Plays a whole horizontal gesture and waits for the pages to settle. dx is in window pixels,
    // and a negative one brings the next page. The y never changes, so the gesture cannot count as
    // pulling a tool out.
    void swipe(const engine::Vec2& from, float dx) {
        touchDown(from);
        touchMove(engine::Vec2(from.x + dx / 2, from.y));
        touchMove(engine::Vec2(from.x + dx, from.y));
        touchUp(engine::Vec2(from.x + dx, from.y));
        step(kAfterSettle);
    }

    ProbePages* pages_ = nullptr;
};

TEST_F(MoveToolViewTest, TheFirstShowSweepsFromTheLastPageToTheFirst) {
    // The fixture's own view has already finished its sweep, so a second one is needed to see the
    // start of it.
    ProbePages* fresh = ProbePages::create();
    MainLayer::getInstance()->addChild(fresh);
    engine::Node* root = fresh->getUINode()->getChildByName("tool");
    // Page 3 is in front before any time has passed: (1 - 3) * kPageWidth.
    EXPECT_NEAR(root->getPositionX(), -2 * MoveToolView::kPageWidth, kTolerance);
    step(ProbePages::kPages * MoveToolView::kSweepSecondsPerPage / 2);
    EXPECT_LT(root->getPositionX(), -1);
    step(ProbePages::kPages * MoveToolView::kSweepSecondsPerPage / 2 + 0.05);
    EXPECT_NEAR(root->getPositionX(), 0, kTolerance);
    EXPECT_EQ(fresh->getDropType(), TOOL_DROP_ON_PULL);
    EXPECT_EQ(fresh->decoded, 0);
}

TEST_F(MoveToolViewTest, TheDotsShowThePageInFrontCentredOnTheDesignWidth) {
    swipe(onBackground(), -(kTurn + 1));
    // The dots' holder is the UI node's newest child.
    const auto& row = pages_->getUINode()->getChildren().back()->getChildren();
    // Checked with ASSERT because the lines below index up to row[2].
    ASSERT_EQ(row.size(), static_cast<std::size_t>(ProbePages::kPages));
    const auto picture = [&](std::size_t i) {
        return static_cast<engine::Sprite*>(row[i])->getPictureName();
    };
    EXPECT_NE(picture(0).find("page_n.png"), std::string::npos);
    EXPECT_NE(picture(1).find("page_c.png"), std::string::npos);
    EXPECT_NE(picture(2).find("page_n.png"), std::string::npos);
    const float width = row[0]->getContentSize().width;
    const float middle = (row[0]->getPositionX() + row[2]->getPositionX()) / 2;
    EXPECT_NEAR(row[1]->getPositionX() - row[0]->getPositionX(), 1.5f * width, kTolerance);
    // The dots stand 1.5 widths apart and the middle one sits 0.75 of a width left of the page's
    // centre, which puts the first at kPageWidth / 2 - 2.25 * width.
    EXPECT_NEAR(middle, MoveToolView::kPageWidth / 2 - 0.75f * width, kTolerance);
    EXPECT_NEAR(row[0]->getPositionY(), 0.75f * row[0]->getContentSize().height, kTolerance);
}

TEST_F(MoveToolViewTest, ASwipeTurnsOnePageOnlyWhenLongerThanASeventhOfTheWindow) {
    struct Case {
        int from;
        float dx;  // window pixels
        int to;
    };
    const Case cases[] = {
        {1, 300, 1},  // nothing before the first page
        {1, 0, 1},    // a swipe of no length
        {1, -(kTurn - 1), 1},
        {1, -(kTurn + 1), 2},
        {1, -300, 2},  // one page a swipe, however long
        {2, kTurn + 1, 1},
        {3, -300, 3},  // nothing after the last page
    };
    for (const Case& c : cases) {
        pages_->setCurrentPage(c.from);
        pages_->onInitPage(true);
        step(kAfterSettle);
        // Read after the page has been set up again, so that decodes caused by the setup do not
        // count towards the swipe.
        const int decodedBefore = pages_->decoded;
        swipe(onBackground(), c.dx);
        EXPECT_EQ(pages_->getCurrentPage(), c.to) << c.from << " " << c.dx;
        EXPECT_EQ(pages_->decoded - decodedBefore, c.from == c.to ? 0 : 1) << c.from << " " << c.dx;
        // From page 1 a swipe of -103.86 pixels ends on page 2, so the root rests at -kPageWidth.
        EXPECT_NEAR(toolRoot()->getPositionX(), (1 - c.to) * MoveToolView::kPageWidth, kTolerance);
        EXPECT_NEAR(toolRoot()->getPositionY(), 0, kTolerance);
    }
}

TEST_F(MoveToolViewTest, ThePagesFollowTheFingerInDesignPoints) {
    const engine::Vec2 from = onBackground();
    touchDown(from);
    touchMove(engine::Vec2(from.x - 100, from.y));
    // The finger moves in window pixels and the root in the UI node's units, hence the division by
    // the UI scale. At 100 pixels the drag also stays below the turning length, so the release
    // returns to page 1.
    EXPECT_NEAR(toolRoot()->getPositionX(), -100 / uiScale(), kTolerance);
    touchUp(engine::Vec2(from.x - 100, from.y));
    step(kAfterSettle);
    EXPECT_EQ(pages_->getCurrentPage(), 1);
    EXPECT_NEAR(toolRoot()->getPositionX(), 0, kTolerance);
}

TEST_F(MoveToolViewTest, PullingAToolOutStartsItsDragAndThePagesSpringBack) {
    engine::Node* comb = findByPath(pages_, "tool1/comb");
    const engine::Vec2 down = worldOf(comb);
    touchDown(down);
    touchMove(engine::Vec2(down.x - 80, down.y + 10));
    // 10 pixels upwards is too little for a pull, so the pages still follow the finger sideways.
    EXPECT_EQ(dropCopy(), nullptr);
    EXPECT_LT(toolRoot()->getPositionX(), -1);
    // The x stays where it was; the upward travel alone, one design point over the limit, turns
    // the gesture into a drag.
    touchMove(engine::Vec2(down.x - 80, down.y + (MoveToolView::kPullDesignPoints + 1) * uiScale()));
    EXPECT_NE(dropCopy(), nullptr);
    // The finger is still down here: the pages return as soon as the drag takes over, without
    // waiting for the release.
    step(kAfterSettle);
    EXPECT_NEAR(toolRoot()->getPositionX(), 0, kTolerance);
    // The release lies 300 pixels to the left, far more than a page turn needs, so page 1 below
    // shows that the drag kept the swipe from counting.
    touchUp(engine::Vec2(down.x - 300, down.y + 300));
    step(kAfterSettle + DropView::kSlideBackSeconds);
    EXPECT_EQ(dropCopy(), nullptr);
    EXPECT_EQ(pages_->getCurrentPage(), 1);  // the end of a drag turns no page
    EXPECT_EQ(pages_->clicked, 0);
}

TEST_F(MoveToolViewTest, ATapOnAToolOfTheTrayIsATap) {
    tap(worldOf(findByPath(pages_, "tool1/comb")));
    EXPECT_EQ(pages_->clicked, 1);
    EXPECT_EQ(dropCopy(), nullptr);
}

TEST_F(MoveToolViewTest, AFlatUiNodeOrAMissingPageStopsThePagesFollowingWithALogLine) {
    testing_support::LogCapture log;
    const engine::Vec2 from = onBackground();
    touchDown(from);
    // Flattened after the press, so it is the move that meets a scale it cannot divide by. The
    // pages then stay put and the reason is logged.
    pages_->getUINode()->setScaleX(0);
    touchMove(engine::Vec2(from.x - 100, from.y));
    EXPECT_NEAR(toolRoot()->getPositionX(), 0, kTolerance);
    touchUp(engine::Vec2(from.x - 100, from.y));
    EXPECT_TRUE(log.contains("X scale 0"));

    pages_->getUINode()->setScaleX(uiScale());
    // The tray has three pages and a page's node is looked up as "tool" plus its number, so 5
    // finds nothing.
    pages_->setCurrentPage(5);
    pages_->onInitPage(true);
    EXPECT_TRUE(log.contains("no page \"tool5\""));
}

}  // namespace
