#pragma once

#include <sys/types.h>

#include "engine/scene/node.h"

namespace engine {

/// One cell of a TableView: a plain node that knows its index in the table.
class TableViewCell : public Node {
public:
    static constexpr ssize_t kInvalidIndex = -1;

    static TableViewCell* create();
    bool init() override { return true; }

    /// The cell's index in its table; kInvalidIndex when it is in none.
    ssize_t getIdx() const { return idx_; }
    void setIdx(ssize_t idx) { idx_ = idx; }
    /// Forgets the index.
    void reset() { idx_ = kInvalidIndex; }

protected:
    TableViewCell() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);

private:
    ssize_t idx_ = kInvalidIndex;
};

}  // namespace engine
