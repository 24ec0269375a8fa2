/*
 * Checks a scroll view's offset range, clamping, bounce, drag threshold, timed scrolling, listener
 * and clipping. Most drags call the view's touch handlers directly in the order began, moved,
 * ended; the listener test alone sends them through the dispatcher. Offsets are positions of the
 * content within the view, so a vertical offset rises from negative values towards zero as the
 * content moves up.
 */
#include "engine/ui/scroll_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/event/event.h"
#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/event/touch.h"
#include "engine/scene/sprite.h"
#include "engine/ui/scroll_view_delegate.h"
#include "tests/engine/ui/widget_scene.h"

namespace {

using engine::Event;
using engine::EventTouch;
using engine::ScrollView;
using engine::Size;
using engine::Touch;
using engine::Vec2;

using Phase = Event::TouchPhase;

// A 100 x 100 view at (50, 50) on the window onto 100 x 300 of content.
const Size kViewSize(100, 100);
// The content is 200 taller than the view, which is the length of the scroll range used in these
// tests.
const Size kContentSize(100, 300);
const Vec2 kViewOrigin(50, 50);
const Vec2 kInsideView(100, 100);

class RecordingDelegate final : public engine::ScrollViewDelegate {
public:
    // Stores the offset at the moment of the call, so the number of entries is also the number of
    // notifications.
    void scrollViewDidScroll(ScrollView* view) override { offsets.push_back(view->getContentOffset()); }
    std::vector<Vec2> offsets;
};

class ScrollViewTest : public widget_testing::WidgetScene {
protected:
    ScrollView* makeView(bool bounce) {
        ScrollView* view = ScrollView::create(kViewSize);
        view->setDirection(ScrollView::Direction::Vertical);
        view->setContentSize(kContentSize);
        view->setBounceable(bounce);
        view->setPosition(kViewOrigin);
        scene()->addChild(view);
        return view;
    }

    // Drags the finger straight from one window point to another through the view's own handlers.
    void drag(ScrollView* view, Vec2 from, Vec2 to) {
        Touch finger(0, from);
        EventTouch began(Phase::Began), moved(Phase::Moved), ended(Phase::Ended);
        // A failed ASSERT leaves this helper but not the test that called it, so the later
        // expectations still run.
        ASSERT_TRUE(view->onTouchBegan(&finger, &began));
        finger.moveTo(to);
        view->onTouchMoved(&finger, &moved);
        view->onTouchEnded(&finger, &ended);
    }
};

TEST_F(ScrollViewTest, OffsetsRunFromTheContentsTopToItsBottom) {
    ScrollView* view = makeView(false);
    EXPECT_EQ(view->getViewSize(), kViewSize);
    EXPECT_EQ(view->getContainer()->getContentSize(), kContentSize);
    // The lower limit is the view height less the content height, 100 - 300 = -200, where the top
    // edges meet. At 0 the bottom edges meet.
    EXPECT_EQ(view->minContainerOffset(), Vec2(0, -200));
    EXPECT_EQ(view->maxContainerOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, WithoutBounceOffsetsAreClampedToTheContent) {
    ScrollView* view = makeView(false);
    struct Case {
        Vec2 asked;
        Vec2 kept;
    };
    const Case cases[] = {{Vec2(0, -50), Vec2(0, -50)},
                          {Vec2(0, 40), Vec2(0, 0)},
                          {Vec2(0, -500), Vec2(0, -200)},
                          {Vec2(30, -100), Vec2(30, -100)}};  // a vertical view leaves x as it is asked
    for (const Case& c : cases) {
        view->setContentOffset(c.asked);
        EXPECT_EQ(view->getContentOffset(), c.kept) << c.asked.x << ", " << c.asked.y;
    }
    // The drag asks for -150 + 400 = 250, so this shows that the clamp holds for fingers as well
    // as for setContentOffset.
    view->setContentOffset(Vec2(0, -150));
    drag(view, kInsideView, kInsideView + Vec2(0, 400));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, ContentSmallerThanTheViewSitsAtItsTop) {
    ScrollView* view = makeView(false);
    // The content is 60 shorter than the view, so 100 - 40 = 60 is the offset that lines up the
    // top edges, even though 0 is asked for.
    view->setContentSize(Size(100, 40));
    view->setContentOffset(Vec2(0, 0));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 60));
}

TEST_F(ScrollViewTest, WithBounceADragPastTheEndSpringsBack) {
    ScrollView* view = makeView(true);
    // The view starts at its upper limit of 0 and follows the finger the full 50 beyond it. The
    // return begins on release, and the extra 0.05 seconds lets it finish.
    drag(view, kInsideView, kInsideView + Vec2(0, 50));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 50));
    step(ScrollView::kAnimatedScrollSeconds + 0.05);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, 0));
}

TEST_F(ScrollViewTest, AMoveWithinTheThresholdDoesNotScroll) {
    ScrollView* view = makeView(false);
    view->setContentOffset(Vec2(0, -100));
    Touch finger(0, kInsideView);
    EventTouch began(Phase::Began), moved(Phase::Moved);
    ASSERT_TRUE(view->onTouchBegan(&finger, &began));
    // One pixel short of the threshold, so the view must neither move nor count as dragging.
    finger.moveTo(kInsideView + Vec2(0, ScrollView::kDragThresholdPixels - 1));
    view->onTouchMoved(&finger, &moved);
    EXPECT_FALSE(view->isDragging());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -100));
    finger.moveTo(kInsideView + Vec2(0, 30));
    // The offset is -100 + 30 = -70, measured from where the finger landed, so the distance spent
    // within the threshold is not lost.
    view->onTouchMoved(&finger, &moved);
    EXPECT_TRUE(view->isDragging());
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -70));  // the content follows the finger all the way
}

TEST_F(ScrollViewTest, AScaledViewFollowsTheFingerInItsOwnUnits) {
    ScrollView* view = makeView(false);
    view->setScale(2);
    view->setContentOffset(Vec2(0, -100));
    // The start point is converted from the view's own units because the scale changes where its
    // middle lies on the window. The 40 pixels of travel are then 20 units at scale 2, giving -100
    // + 20 = -80.
    const Vec2 inside = view->convertToWorldSpace(Vec2(50, 50));
    drag(view, inside, inside + Vec2(0, 40));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -80));
}

TEST_F(ScrollViewTest, RefusesTouchesOutsideTheViewOrWhenHidden) {
    ScrollView* view = makeView(false);
    Touch inside(0, kInsideView), outside(0, Vec2(10, 10));
    EventTouch began(Phase::Began);
    EXPECT_FALSE(view->onTouchBegan(&outside, &began));
    // Hiding the scene, not the view itself, shows that a hidden ancestor is enough to refuse a
    // touch.
    scene()->setVisible(false);
    EXPECT_FALSE(view->onTouchBegan(&inside, &began));
    scene()->setVisible(true);
    EXPECT_TRUE(view->onTouchBegan(&inside, &began));
}

TEST_F(ScrollViewTest, AnOffsetInADurationMovesEvenlyAndTellsTheDelegate) {
    ScrollView* view = makeView(false);
    RecordingDelegate delegate;
    view->setDelegate(&delegate);
    view->setContentOffset(view->maxContainerOffset());
    // Drops what the set-up reported, so that the count below covers the timed scroll alone.
    delegate.offsets.clear();
    view->setContentOffsetInDuration(view->minContainerOffset(), 0.5);
    step(0.25);
    EXPECT_NEAR(view->getContentOffset().y, -100, 0.01);
    // This runs 0.25 seconds past the end of the scroll. Thirty reports in 0.5 seconds is sixty a
    // second, so the surplus time must add none.
    step(0.5);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -200));
    EXPECT_EQ(delegate.offsets.size(), 30u);  // one a frame
}

TEST_F(ScrollViewTest, ItsOwnListenerDoesNotSwallow) {
    ScrollView* view = makeView(false);
    view->setContentOffset(Vec2(0, -100));
    view->setTouchEnabled(true);
    int below = 0;
    auto* listener = engine::EventListenerTouchOneByOne::create();
    // Counts the touch and claims it in one expression, as the incremented count is above zero.
    listener->onTouchBegan = [&below](Touch*, Event*) { return ++below > 0; };
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    touch(Phase::Began, kInsideView);
    touch(Phase::Moved, kInsideView + Vec2(0, 30));
    touch(Phase::Ended, kInsideView + Vec2(0, 30));
    EXPECT_EQ(below, 1);
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -70));
    // With touch turned off, a second and longer drag must leave the offset where the first one
    // put it.
    view->setTouchEnabled(false);
    touch(Phase::Began, kInsideView);
    touch(Phase::Moved, kInsideView + Vec2(0, 60));
    EXPECT_EQ(view->getContentOffset(), Vec2(0, -70));
}

TEST_F(ScrollViewTest, DrawsOnlyInsideTheView) {
    ScrollView* view = makeView(false);
    auto* wide = engine::Sprite::create("button_normal.png");  // blue, 40 x 20
    wide->setScale(10);
    // The scaled sprite is 400 x 200. With the offset below it covers x -100 to 300 and y 0 to 200
    // on the window, so the two black pixels, 10 beyond the view's right and top edges, are black
    // because of clipping.
    wide->setPosition(Vec2(50, 250));
    view->addChild(wide);
    EXPECT_EQ(wide->getParent(), view->getContainer());
    view->setContentOffset(Vec2(0, -200));
    auto frame = drawFrame();
    EXPECT_EQ(pixelAt(*frame, 100, 100), (engine::Color4B{0, 0, 255, 255}));
    EXPECT_EQ(pixelAt(*frame, 160, 100), (engine::Color4B{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*frame, 100, 160), (engine::Color4B{0, 0, 0, 255}));
}

}  // namespace
