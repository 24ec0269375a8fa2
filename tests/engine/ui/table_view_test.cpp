/*
 * Checks how a table view lays out its cells, tells taps from drags, and reloads. One helper
 * object serves as both data source and delegate, supplying five equal cells and recording the
 * index of tapped ones. The table registers no listener of its own, so tests act as its owner and
 * call onTouchBegan, onTouchMoved and onTouchEnded themselves with the fixture's shared finger and
 * events.
 */
#include "engine/ui/table_view.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/event/event.h"
#include "engine/event/touch.h"
#include "engine/ui/table_view_cell.h"
#include "engine/ui/table_view_data_source.h"
#include "engine/ui/table_view_delegate.h"
#include "tests/engine/ui/widget_scene.h"

namespace {

using engine::Event;
using engine::EventTouch;
using engine::Size;
using engine::TableView;
using engine::TableViewCell;
using engine::Touch;
using engine::Vec2;

using Phase = Event::TouchPhase;

// Five cells of 100 x 40 in a 100 x 100 view at (50, 50) on the window.
constexpr ssize_t kCellCount = 5;
// Five cells of height 40 make 200 of content in a view of 100, so a vertical table can scroll by
// 100.
const Size kCellSize(100, 40);
const Size kViewSize(100, 100);
const Vec2 kViewOrigin(50, 50);

class Cells final : public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    Size tableCellSizeForIndex(TableView*, ssize_t) override { return kCellSize; }
    TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) override {
        // Hands back a cell the table already holds and creates one otherwise. The reload test
        // therefore depends on the old cells being let go before the table asks again.
        if (TableViewCell* held = table->cellAtIndex(idx)) return held;
        TableViewCell* cell = TableViewCell::create();
        cell->setContentSize(kCellSize);
        return cell;
    }
    ssize_t numberOfCellsInTableView(TableView*) override { return kCellCount; }
    void tableCellTouched(TableView*, TableViewCell* cell) override { taps.push_back(cell->getIdx()); }

    std::vector<ssize_t> taps;
};

class TableViewTest : public widget_testing::WidgetScene {
protected:
    TableView* makeTable(TableView::Direction direction) {
        // The direction and fill order are set after creation, and no reloadData follows; the
        // tests expect the new layout to be in place regardless.
        TableView* table = TableView::create(&cells_, kViewSize);
        table->setDirection(direction);
        table->setDelegate(&cells_);
        table->setVerticalFillOrder(TableView::VerticalFillOrder::TopDown);
        table->setBounceable(false);
        table->setPosition(kViewOrigin);
        scene()->addChild(table);
        return table;
    }
    // The window point at the middle of cell idx as the table stands now.
    Vec2 middleOf(TableView* table, ssize_t idx) {
        // The index must be that of a cell the table holds, as the result is used without a null
        // check. The point is valid until the table scrolls.
        return table->cellAtIndex(idx)->convertToWorldSpace(Vec2(kCellSize.width / 2, kCellSize.height / 2));
    }

    Cells cells_;
    Touch finger_{0, Vec2()};
    EventTouch began_{Phase::Began};
    EventTouch moved_{Phase::Moved};
    EventTouch ended_{Phase::Ended};
};

TEST_F(TableViewTest, VerticalCellsRunFromTheTopDown) {
    TableView* table = makeTable(TableView::Direction::Vertical);
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(100, 200));
    EXPECT_EQ(table->minContainerOffset(), Vec2(0, -100));
    EXPECT_EQ(table->maxContainerOffset(), Vec2(0, 0));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -100));  // cell 0 starts in view
    for (ssize_t idx = 0; idx < kCellCount; ++idx) {
        ASSERT_NE(table->cellAtIndex(idx), nullptr);
        EXPECT_EQ(table->cellAtIndex(idx)->getIdx(), idx);
        // Positions count from the bottom of the content, so cell 0 sits at 200 - 40 = 160 and
        // cell 4 at 0.
        EXPECT_EQ(table->cellAtIndex(idx)->getPosition(), Vec2(0, 160 - 40 * static_cast<float>(idx)));
    }
    EXPECT_EQ(table->cellAtIndex(kCellCount), nullptr);
    // Cell 0's top edge meets the view's top edge on the window.
    EXPECT_EQ(table->cellAtIndex(0)->convertToWorldSpace(Vec2(0, 40)).y, kViewOrigin.y + kViewSize.height);
}

TEST_F(TableViewTest, HorizontalCellsRunFromLeftToRight) {
    TableView* table = makeTable(TableView::Direction::Horizontal);
    // Five widths of 100 make 500, and the lower limit is 100 - 500 = -400. Unlike a vertical
    // table, this one starts at offset 0, where cell 0 is at the left edge.
    EXPECT_EQ(table->getContainer()->getContentSize(), Size(500, 100));
    EXPECT_EQ(table->minContainerOffset(), Vec2(-400, 0));
    EXPECT_EQ(table->getContentOffset(), Vec2(0, 0));
    for (ssize_t idx = 0; idx < kCellCount; ++idx) {
        EXPECT_EQ(table->cellAtIndex(idx)->getPosition(), Vec2(100 * static_cast<float>(idx), 0));
    }
}

TEST_F(TableViewTest, OwnerDrivenTouchesTellTapsFromDrags) {
    struct Case {
        const char* name;
        Vec2 travel;  // how far the finger moves before it lifts
        bool tap;
        float offsetY;
    };
    // A drag of 30 moves the offset from -100 to -70 and cancels the tap. A sideways drag cancels
    // the tap too, though a vertical table does not move with it.
    const Case cases[] = {
        {"still finger", Vec2(0, 0), true, -100},
        {"within the threshold", Vec2(0, TableView::kDragThresholdPixels - 2), true, -100},
        {"drag", Vec2(0, 30), false, -70},
        {"sideways drag in a vertical table", Vec2(30, 0), false, -100},
    };
    TableView* table = makeTable(TableView::Direction::Vertical);
    for (const Case& c : cases) {
        // Puts the table back at its start, since the drag case leaves it at -70. This must come
        // before middleOf, which depends on the current offset.
        table->setContentOffset(table->minContainerOffset());
        cells_.taps.clear();
        const Vec2 start = middleOf(table, 1);
        finger_ = Touch(0, start);
        ASSERT_TRUE(table->onTouchBegan(&finger_, &began_)) << c.name;
        EXPECT_EQ(table->getTouchedCell(), table->cellAtIndex(1)) << c.name;
        finger_.moveTo(start + c.travel);
        table->onTouchMoved(&finger_, &moved_);
        table->onTouchEnded(&finger_, &ended_);
        EXPECT_EQ(cells_.taps, c.tap ? std::vector<ssize_t>{1} : std::vector<ssize_t>{}) << c.name;
        EXPECT_EQ(table->getContentOffset().y, c.offsetY) << c.name;
        // The touched cell is forgotten on release, whether the touch ended as a tap or as a drag.
        EXPECT_EQ(table->getTouchedCell(), nullptr) << c.name;
    }
}

TEST_F(TableViewTest, AClearedTouchedCellNeitherScrollsOnNorTaps) {
    TableView* table = makeTable(TableView::Direction::Vertical);
    const Vec2 start = middleOf(table, 0);
    finger_ = Touch(0, start);
    ASSERT_TRUE(table->onTouchBegan(&finger_, &began_));
    // After clearing, the release must not tap. The later move of 50 would scroll if the table
    // still followed the finger, so the offset must stay at -100.
    table->clearTouchedCell();
    table->onTouchEnded(&finger_, &ended_);
    finger_.moveTo(start + Vec2(0, 50));
    table->onTouchMoved(&finger_, &moved_);
    table->onTouchEnded(&finger_, &ended_);
    EXPECT_TRUE(cells_.taps.empty());
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -100));
}

TEST_F(TableViewTest, RegistersNoListenerAndIgnoresDispatchedTouches) {
    // The count is taken before the table exists, so an equal count afterwards shows that creating
    // it and adding it to the scene registered nothing.
    const std::size_t before = engine::Director::getInstance()->getEventDispatcher()->getListenerCount();
    TableView* table = makeTable(TableView::Direction::Vertical);
    EXPECT_EQ(engine::Director::getInstance()->getEventDispatcher()->getListenerCount(), before);
    tap(middleOf(table, 0));
    EXPECT_TRUE(cells_.taps.empty());
}

TEST_F(TableViewTest, RefusesTouchesOutsideTheStripOrWhenItIsHidden) {
    TableView* table = makeTable(TableView::Direction::Vertical);
    finger_ = Touch(0, Vec2(10, 10));
    EXPECT_FALSE(table->onTouchBegan(&finger_, &began_));
    // Cell 3 lies below the view until the content scrolls.
    finger_ = Touch(0, middleOf(table, 3));
    // The middle of cell 3 is at y 60 in the content, which the offset of -100 and the view's
    // origin of 50 bring to 10 on the window, below the view's edge at 50.
    EXPECT_FALSE(table->onTouchBegan(&finger_, &began_));
    table->setVisible(false);
    // Cell 0 is in view, so the refusal here comes from the table being hidden.
    finger_ = Touch(0, middleOf(table, 0));
    EXPECT_FALSE(table->onTouchBegan(&finger_, &began_));
}

TEST_F(TableViewTest, ReloadAsksForEveryCellAgainAndShowsTheStart) {
    TableView* table = makeTable(TableView::Direction::Vertical);
    // Holding the old cell keeps it alive through the reload, so its address cannot be reused by a
    // new cell and its parent can still be asked for.
    engine::RefPtr<TableViewCell> old = table->cellAtIndex(2);
    // Scrolls away from the start so that the return to it after reloadData can be seen.
    table->setContentOffset(table->maxContainerOffset());
    table->reloadData();
    EXPECT_NE(table->cellAtIndex(2), nullptr);
    EXPECT_NE(table->cellAtIndex(2), old.get());
    EXPECT_EQ(old->getParent(), nullptr);
    EXPECT_EQ(table->getContentOffset(), table->minContainerOffset());
    table->setContentOffset(table->maxContainerOffset());
    table->setContentOffsetInDuration(table->minContainerOffset(), 0.5);
    step(0.5);
    EXPECT_EQ(table->getContentOffset(), Vec2(0, -100));
}

}  // namespace
