#pragma once

#include "engine/ui/scroll_view_delegate.h"

namespace engine {

class TableView;
class TableViewCell;

/// Told about taps on a TableView's cells, and about its scrolling.
class TableViewDelegate : public ScrollViewDelegate {
public:
    /// A touch began and ended on the cell without becoming a drag.
    virtual void tableCellTouched(TableView* table, TableViewCell* cell) = 0;
    /// A touch went down on the cell.
    virtual void tableCellHighlight(TableView*, TableViewCell*) {}
    /// The touch on the cell ended, became a drag or was let go.
    virtual void tableCellUnhighlight(TableView*, TableViewCell*) {}
    /// The table lets go of the cell (on reload).
    virtual void tableCellWillRecycle(TableView*, TableViewCell*) {}
};

}  // namespace engine
