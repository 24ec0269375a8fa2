#pragma once

#include <sys/types.h>

#include "engine/base/geometry.h"

namespace engine {

class TableView;
class TableViewCell;

/// What a TableView shows: how many cells, how large each is, and the cell for an index.
class TableViewDataSource {
public:
    virtual ~TableViewDataSource() = default;
    /// Size of the cell at the index, in the table's units.
    virtual Size tableCellSizeForIndex(TableView* table, ssize_t idx) = 0;
    /// The cell to show at the index; the table's cellAtIndex gives the one it holds already, if any.
    virtual TableViewCell* tableCellAtIndex(TableView* table, ssize_t idx) = 0;
    /// Number of cells.
    virtual ssize_t numberOfCellsInTableView(TableView* table) = 0;
};

}  // namespace engine
