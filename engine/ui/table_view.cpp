/*
 * Lays out cells from a data source in one row or column inside the scroll view's container and
 * turns touches into highlights and taps. Loading is lazy: the setters only record values, and
 * prepareContent calls reloadData when the loaded layout is out of date. The touch handlers wrap
 * the scroll view's, with touchedCell_ holding the cell that may still be tapped; a drag, a cancel
 * or a reload empties it.
 */
#include "engine/ui/table_view.h"

#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "engine/ui/table_view_cell.h"
#include "engine/ui/table_view_data_source.h"
#include "engine/ui/table_view_delegate.h"

namespace engine {

TableView* TableView::create(TableViewDataSource* dataSource, const Size& viewSize) {
    TableView* table = createAutoreleased<TableView>();
    if (table == nullptr) return nullptr;
    table->setViewSize(viewSize);
    table->setDataSource(dataSource);
    return table;
}

bool TableView::init() {
    if (!ScrollView::init()) return false;
    setDirection(Direction::Vertical);
    return true;
}

void TableView::setDataSource(TableViewDataSource* dataSource) {
    dataSource_ = dataSource;
    loaded_ = false;
}

void TableView::setDelegate(TableViewDelegate* delegate) {
    tableDelegate_ = delegate;
    ScrollView::setDelegate(delegate);
}

void TableView::setVerticalFillOrder(VerticalFillOrder order) {
    fillOrder_ = order;
}

// Direction Both counts as vertical, so switching between it and Vertical keeps the loaded cells.
void TableView::prepareContent() {
    // Loaded at first use rather than at creation, so that the owner has set direction, order and its
    // own fields before the data source is asked.
    if (!loaded_ || loadedVertically_ != isLaidOutVertically() || loadedFillOrder_ != fillOrder_)
        reloadData();
}

void TableView::reloadData() {
    // These are set first because minContainerOffset and setContentOffset call prepareContent,
    // which would otherwise start another reload from inside this one.
    loaded_ = true;
    loadedVertically_ = isLaidOutVertically();
    loadedFillOrder_ = fillOrder_;
    clearTouchedCell();
    RefPtr<TableView> keep(this);  // the delegate and data source may do anything
    // The cells move into a temporary that keeps them alive through the loop, so cells_ is already
    // empty when the delegate is called.
    for (const RefPtr<TableViewCell>& cell : std::vector<RefPtr<TableViewCell>>(std::move(cells_))) {
        if (tableDelegate_ != nullptr) tableDelegate_->tableCellWillRecycle(this, cell.get());
        // No cleanup: what the owner put in a cell keeps its actions and timers when it moves to another.
        cell->removeFromParentAndCleanup(false);
        cell->reset();
    }
    cells_.clear();
    const ssize_t count = dataSource_ != nullptr ? dataSource_->numberOfCellsInTableView(this) : 0;
    std::vector<Size> sizes;
    float total = 0;
    // Sizes are summed first because top-down positions need the total. For heights 40, 60 and 50
    // (total 150) the cells sit at 110, 50 and 0; from the bottom up, at 0, 40 and 100.
    for (ssize_t idx = 0; idx < count; ++idx) {
        sizes.push_back(dataSource_->tableCellSizeForIndex(this, idx));
        total += loadedVertically_ ? sizes.back().height : sizes.back().width;
    }
    const Size view = getViewSize();
    setContentSize(loadedVertically_ ? Size(view.width, total) : Size(total, view.height));
    float start = 0;
    for (ssize_t idx = 0; idx < count; ++idx) {
        const Size size = sizes[static_cast<std::size_t>(idx)];
        const bool topDown = fillOrder_ == VerticalFillOrder::TopDown;
        const Vec2 position =
            !loadedVertically_ ? Vec2(start, 0) : Vec2(0, topDown ? total - start - size.height : start);
        start += loadedVertically_ ? size.height : size.width;
        TableViewCell* cell = dataSource_->tableCellAtIndex(this, idx);
        // The start has already moved on, so a missing cell leaves a gap and the others keep their
        // places.
        if (cell == nullptr) {
            Log::warning("TABLEVIEW", "no cell for index " + std::to_string(idx));
            continue;
        }
        if (cell->getParent() != nullptr) cell->removeFromParentAndCleanup(false);
        cell->setIdx(idx);
        cell->setAnchorPoint(Vec2(0, 0));
        cell->setPosition(position);
        getContainer()->addChild(cell);
        cells_.emplace_back(cell);
    }
    // The start: cell 0 in view (a vertical top-down table's top is its minimum offset).
    const bool startAtTop = loadedVertically_ && fillOrder_ == VerticalFillOrder::TopDown;
    // A view 100 high over 150 of cells gives y = -50, which puts the top edge of cell 0 at 100,
    // the view's top.
    setContentOffset(Vec2(0, startAtTop ? minContainerOffset().y : 0));
}

TableViewCell* TableView::cellAtIndex(ssize_t idx) {
    prepareContent();
    for (const RefPtr<TableViewCell>& cell : cells_) {
        // Matched by stored index, since missing cells make positions in cells_ differ from
        // indices.
        if (cell->getIdx() == idx) return cell.get();
    }
    return nullptr;
}

TableViewCell* TableView::cellAtWorldPoint(const Vec2& worldPoint) const {
    const Vec2 local = getContainer()->convertToNodeSpace(worldPoint);
    for (const RefPtr<TableViewCell>& cell : cells_) {
        if (cell->getBoundingBox().containsPoint(local)) return cell.get();
    }
    return nullptr;
}

RefPtr<TableViewCell> TableView::takeTouchedCell() {
    // Taken out before the delegate is told; the returned reference keeps the cell alive for the
    // caller.
    RefPtr<TableViewCell> cell = std::move(touchedCell_);
    if (cell && tableDelegate_ != nullptr) tableDelegate_->tableCellUnhighlight(this, cell.get());
    return cell;
}

void TableView::clearTouchedCell() {
    takeTouchedCell();
}

bool TableView::onTouchBegan(Touch* touch, Event* event) {
    clearTouchedCell();
    if (!ScrollView::onTouchBegan(touch, event)) return false;
    // Looked up after the base handler, whose prepareContent may have reloaded the cells. A touch
    // on no cell is still followed for scrolling.
    touchedCell_ = cellAtWorldPoint(touch->getLocation());
    if (touchedCell_ && tableDelegate_ != nullptr)
        tableDelegate_->tableCellHighlight(this, touchedCell_.get());
    return true;
}

void TableView::onTouchMoved(Touch* touch, Event* event) {
    ScrollView::onTouchMoved(touch, event);
    if (isDragging()) clearTouchedCell();
}

void TableView::onTouchEnded(Touch* touch, Event* event) {
    RefPtr<TableView> keep(this);  // the delegate may remove the table
    // Read before the base handler, which resets both flags.
    const bool wasTap = isTouching() && !isDragging();
    RefPtr<TableViewCell> cell = takeTouchedCell();
    ScrollView::onTouchEnded(touch, event);
    if (!wasTap || !cell || tableDelegate_ == nullptr) return;
    // A finger can cross into the next cell without passing the drag threshold; that is no tap.
    if (cellAtWorldPoint(touch->getLocation()) == cell.get())
        tableDelegate_->tableCellTouched(this, cell.get());
}

void TableView::onTouchCancelled(Touch* touch, Event* event) {
    takeTouchedCell();
    ScrollView::onTouchCancelled(touch, event);
}

TableView::~TableView() = default;

}  // namespace engine
