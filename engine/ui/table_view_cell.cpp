/*
 * Makes a table cell, which has kInvalidIndex until setIdx changes it.
 */
#include "engine/ui/table_view_cell.h"

namespace engine {

TableViewCell* TableViewCell::create() {
    return createAutoreleased<TableViewCell>();
}

}  // namespace engine
