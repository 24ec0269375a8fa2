#pragma once

#include <sys/types.h>

#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/ui/scroll_view.h"

namespace engine {

class TableViewCell;
class TableViewDataSource;
class TableViewDelegate;

/// A scroll view of cells in one row or column, asked of a data source.
///
/// Vertical tables lay cells out from the top down (cell 0 at the top) or from the bottom up; horizontal
/// tables from left to right. Every cell is asked for and kept when the data are loaded: on entering the
/// scene or at first use, after a change of direction or fill order, and on reloadData(); loading shows
/// the start (cell 0). The table registers no listener of its own: its owner calls the touch handlers. A
/// touch that begins and ends on the same cell without becoming a drag is reported as tableCellTouched.
class TableView final : public ScrollView {
public:
    enum class VerticalFillOrder { TopDown, BottomUp };

    /// A vertical table of `viewSize` (node units) asking `dataSource` for its cells.
    static TableView* create(TableViewDataSource* dataSource, const Size& viewSize);
    bool init() override;

    /// The source of the cells; the cells are asked for again at next use.
    void setDataSource(TableViewDataSource* dataSource);
    TableViewDataSource* getDataSource() const { return dataSource_; }
    /// The delegate is told about taps and, as the scroll view's delegate, about scrolling.
    void setDelegate(TableViewDelegate* delegate);
    TableViewDelegate* getDelegate() const { return tableDelegate_; }
    /// Where a vertical table's cell 0 sits: at the top (the default) or at the bottom.
    void setVerticalFillOrder(VerticalFillOrder order);
    VerticalFillOrder getVerticalFillOrder() const { return fillOrder_; }

    /// Lets go of every cell and asks the data source again; shows cell 0.
    void reloadData();
    /// The cell the table holds at the index, or null.
    TableViewCell* cellAtIndex(ssize_t idx);
    /// The cell under the current touch, while it may still become a tap; null otherwise.
    TableViewCell* getTouchedCell() const { return touchedCell_.get(); }
    /// Forgets the touched cell, so that the current touch reports no tap.
    void clearTouchedCell();

    /// Takes the touch as the scroll view does and notes the cell under it.
    bool onTouchBegan(Touch* touch, Event* event) override;
    /// Scrolls; a drag lets go of the touched cell.
    void onTouchMoved(Touch* touch, Event* event) override;
    /// Reports a tap when the touch ends on the cell it began on.
    void onTouchEnded(Touch* touch, Event* event) override;
    void onTouchCancelled(Touch* touch, Event* event) override;

protected:
    void prepareContent() override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    TableView() = default;
    ~TableView() override;

    bool isLaidOutVertically() const { return getDirection() != Direction::Horizontal; }
    TableViewCell* cellAtWorldPoint(const Vec2& worldPoint) const;
    RefPtr<TableViewCell> takeTouchedCell();

    TableViewDataSource* dataSource_ = nullptr;
    TableViewDelegate* tableDelegate_ = nullptr;
    VerticalFillOrder fillOrder_ = VerticalFillOrder::TopDown;
    std::vector<RefPtr<TableViewCell>> cells_;
    RefPtr<TableViewCell> touchedCell_;
    bool loaded_ = false;
    bool loadedVertically_ = true;
    VerticalFillOrder loadedFillOrder_ = VerticalFillOrder::TopDown;
};

}  // namespace engine
