#pragma once

#include <sys/types.h>

#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/ui/table_view.h"
#include "engine/ui/table_view_data_source.h"
#include "engine/ui/table_view_delegate.h"
#include "game/framework/drop_view.h"
#include "game/framework/list_icon_view.h"

namespace engine {
class TableViewCell;
}  // namespace engine

/// Which way an item list scrolls.
enum LIST_DIRECTION {
    LIST_VERTICAL = 1,
    LIST_HORIZONTAL = 2,  ///< any value but 1 scrolls sideways; only 2 lets cells be dragged out
};

/// A scrolling strip of item cells over the engine's table view, inside the UI node's child "quyu" and in
/// front of its backing "bg". A touch scrolls the strip, taps a cell (which chooses it) or, when allowed,
/// drags a cell out of the strip (which chooses it on release). Its listener has the fixed priority -1.
/// Screens derive one list each: load the node file, make the cells, then addIconView and onListVisible.
class ListView : public DropView, public engine::TableViewDataSource, public engine::TableViewDelegate {
public:
    /// A drag-out of the pressed cell begins: its copy leaves the strip under the finger.
    virtual void onDropListBegan(engine::Touch* touch);
    /// The finger moved during a drag-out: the copy follows.
    virtual void onDropListMoved(engine::Touch* touch);
    /// The finger lifted after a drag-out: the cell is chosen as a tapped one is, without sound or squash.
    virtual void onDropListEnded(engine::Touch* touch);
    /// Size of the cell at the index, in the table's units.
    engine::Size tableCellSizeForIndex(engine::TableView* table, ssize_t idx) override;
    /// The table cell holding the list cell at the index.
    engine::TableViewCell* tableCellAtIndex(engine::TableView* table, ssize_t idx) override;
    /// Number of cells.
    ssize_t numberOfCellsInTableView(engine::TableView* table) override;
    /// A tap chose the cell: its effects, "doudou.mp3", a squash and the tint of the chosen cell.
    void tableCellTouched(engine::TableView* table, engine::TableViewCell* cell) override;
    /// Whether cells may be dragged out of the strip.
    virtual bool getIsDroped() const;
    virtual void setIsDroped(bool droped);

    /// Registers the list's listener and records the strip's resting place, then enters as a plain node.
    void onEnter() override;
    /// Removes the listener and a drag copy left behind, then exits.
    void onExit() override;
    /// Claims a touch that lands on the shown strip and notes the cell under it.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Scrolls, starts a drag-out past 60 design points across the strip, or moves the dragged copy.
    void onTouchMoved(engine::Touch* touch, engine::Event* event) override;
    /// Ends a drag-out, or lets the table report a tap.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// Shows a new set of cells in a new table scrolling the given way; the list keeps its own reference to
    /// each cell until they are replaced or the list is destroyed. A drag-out under way is called off.
    void addIconView(const std::vector<ListIconView*>& cells, LIST_DIRECTION direction);
    /// Reloads the table and scrolls from its last cells back to its first over 0.5 s.
    void onRunEndSlideStart();
    /// Reloads the table and scrolls from its minimum content offset to its maximum over 0.5 s.
    void onRunStartSlideEnd();
    /// The table's minimum content offset; (0, 0) without a table.
    engine::Vec2 getListMinContentOffset() const;
    /// Size of the cell at the index: at least 100 along the strip, the strip's width across it.
    engine::Size getIconSize(ssize_t idx) const;
    /// Slides the strip in to its resting place (the first time from its hidden place), or out, after 0.1 s,
    /// and then hides the list. 0.5 s each way.
    void onListVisible(bool show);

    /// The cells, in list order.
    const std::vector<engine::RefPtr<ListIconView>>& getCellViews() const { return cellViews_; }
    /// The table, null until addIconView.
    engine::TableView* getTableView() const { return tableView_.get(); }

    static constexpr int kTouchPriority = -1;
    static constexpr const char* kAreaName = "quyu";
    static constexpr const char* kBackingName = "bg";
    /// A cell is dragged out once the finger has gone this many design points across the strip.
    static constexpr float kDragOutDesignPoints = 60.0f;
    static constexpr float kDragScale = 1.2f;
    /// Every cell is at least this long along the strip (table units).
    static constexpr float kShortestCell = 100.0f;
    static constexpr const char* kChooseSound = "doudou.mp3";
    static constexpr double kScrollSeconds = 0.5;
    static constexpr double kSlideSeconds = 0.5;
    static constexpr double kHideDelaySeconds = 0.1;

protected:
    ListView() = default;
    ~ListView() override;

    std::vector<engine::RefPtr<ListIconView>> cellViews_;
    engine::Vec2 homePosition_;
    engine::Vec2 touchPoint_;  ///< window pixels
    bool isDragOut_ = false;
    engine::RefPtr<ListIconView> pressedCell_;
    bool isParked_ = false;
    engine::RefPtr<engine::TableView> tableView_;
    LIST_DIRECTION listDirection_ = LIST_VERTICAL;
    bool isDroped_ = false;

private:
    bool isDragOutReached(const engine::Vec2& location) const;
    /// Where the strip waits when hidden: off to the right (vertical) or off the bottom (horizontal).
    engine::Vec2 hiddenPosition() const;
    bool scrollsVertically() const;
    ListIconView* cellAt(ssize_t idx) const;
    void chooseCell(const ListIconView* chosen);
    /// Lets go of the cells, and makes them forget this list.
    void releaseCells();
    void buildTable();
};
