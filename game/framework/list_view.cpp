/*
 * Runs a scrolling strip of item cells by acting as data source and delegate of an engine table
 * and handing it the touches. addIconView stores the cells and builds the table, which then asks
 * back for sizes and holders by index. A touch goes to the table until it has moved far enough
 * across the strip; after that it drives a drag copy through the base class. pressedCell_,
 * touchPoint_ and isDragOut_ carry that touch between the handlers. A tap and a finished drag both
 * run the cell's onClick pair and move the tint. Sliding in and out relies on homePosition_, which
 * onEnter records.
 */
#include "game/framework/list_view.h"

#include <algorithm>
#include <cmath>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/move_to.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/touch.h"
#include "engine/scene/sprite.h"
#include "engine/ui/table_view.h"
#include "engine/ui/table_view_cell.h"
#include "game/framework/effect_manager.h"
#include "game/framework/item_lock_service.h"
#include "game/framework/list_icon_view.h"
#include "game/framework/sound_manager.h"

namespace {

constexpr const char* kLogTag = "LISTVIEW";

// The list's name for log lines: its UI node's (the node file's root), else its own.
std::string listName(const ListView& list) {
    return list.getUINode() != nullptr ? list.getUINode()->getName() : list.getName();
}

}  // namespace

ListView::~ListView() {
    releaseCells();
}

bool ListView::getIsDroped() const {
    return isDroped_;
}
void ListView::setIsDroped(bool droped) {
    isDroped_ = droped;
}

void ListView::onEnter() {
    // Dropping the old listener first keeps a second enter from leaving two registered. It has a
    // fixed priority, so onExit removes it explicitly.
    dropListener(touchListener_);
    touchListener_ = makeTouchListener();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        touchListener_.get(), kTouchPriority);
    if (getUINode() != nullptr) homePosition_ = getUINode()->getPosition();
    engine::Node::onEnter();
}

void ListView::onExit() {
    dropListener(touchListener_);
    isDragOut_ = false;
    pressedCell_.reset();
    DropView::onExit();
}

void ListView::releaseCells() {
    for (const engine::RefPtr<ListIconView>& cell : cellViews_) {
        // The back pointer is cleared only while it still names this list, so a cell that has
        // since been given to another list keeps its new owner.
        if (cell->getListView() == this) cell->setListView(nullptr);
    }
    cellViews_.clear();
}

// Null for an index outside the list, which callers test for. The sign is checked before the cast
// to an unsigned type.
ListIconView* ListView::cellAt(ssize_t idx) const {
    if (idx < 0 || static_cast<std::size_t>(idx) >= cellViews_.size()) return nullptr;
    return cellViews_[static_cast<std::size_t>(idx)].get();
}

// Asks the table rather than listDirection_, and gives false while there is no table.
bool ListView::scrollsVertically() const {
    return tableView_ && tableView_->getDirection() == engine::ScrollView::Direction::Vertical;
}

// Installing cells ----------------------------------------------------------------------------------------

void ListView::addIconView(const std::vector<ListIconView*>& cells, LIST_DIRECTION direction) {
    // The copy of a cell about to be replaced has nowhere to go back to.
    isDragOut_ = false;
    pressedCell_.reset();
    cancelDrop();
    if (tableView_) {
        tableView_->removeFromParent();
        tableView_.reset();
    }
    // The new references are taken before releaseCells drops the old ones, so a cell that is in
    // both sets is not destroyed in between.
    std::vector<engine::RefPtr<ListIconView>> kept(cells.begin(), cells.end());
    // Null entries are removed and the indices close up: {A, null, B} leaves B at index 1.
    kept.erase(std::remove(kept.begin(), kept.end(), nullptr), kept.end());
    releaseCells();
    cellViews_ = std::move(kept);
    listDirection_ = direction;
    // Comes last because buildTable reads listDirection_, and the table takes its count and sizes
    // from cellViews_.
    buildTable();
}

void ListView::buildTable() {
    engine::Node* ui = getUINode();
    engine::Node* area = ui != nullptr ? ui->getChildByName(kAreaName) : nullptr;
    // Without the area the cells stay stored but tableView_ stays null, which the touch, scroll
    // and slide methods check before they use it.
    if (area == nullptr) {
        engine::Log::warning(
            kLogTag, "list \"" + listName(*this) + "\" has no \"" + kAreaName + "\" node; no strip shown");
        return;
    }
    tableView_ = engine::TableView::create(this, area->getContentSize());
    if (!tableView_) return;
    tableView_->setDirection(listDirection_ == LIST_VERTICAL ? engine::ScrollView::Direction::Vertical
                                                             : engine::ScrollView::Direction::Horizontal);
    tableView_->setPosition(engine::Vec2());
    tableView_->setDelegate(this);
    // Puts index 0 at the top of a vertical strip. onRunEndSlideStart depends on this when it ends
    // at the minimum offset.
    tableView_->setVerticalFillOrder(engine::TableView::VerticalFillOrder::TopDown);
    area->addChild(tableView_.get());
    const float uiScale = ui->getScale();
    // Checked before the division below.
    if (uiScale == 0) {
        engine::Log::warning(
            kLogTag, "list \"" + listName(*this) + "\" has a UI node of scale 0; the strip keeps scale 1");
        return;
    }
    // The area undoes the UI node's scale and the table applies it again. With a UI scale of 0.5
    // the area gets 2 and the table 0.5, so the table's net scale is 0.5 x 2 x 0.5 = 0.5.
    area->setScale(1 / uiScale);
    tableView_->setScale(uiScale);
}

// Data source -----------------------------------------------------------------------------------------------

engine::Size ListView::getIconSize(ssize_t idx) const {
    const ListIconView* cell = cellAt(idx);
    if (cell == nullptr) return engine::Size();
    const engine::Size own = cell->getContentSize();
    // With no table there is no strip to fit, so the cell's own size is returned without the
    // minimum length.
    if (!tableView_) return own;
    const engine::Node* area = tableView_->getParent();
    const engine::Size strip = area != nullptr ? area->getContentSize() : tableView_->getViewSize();
    // In a vertical strip 300 wide, a cell of 150 x 80 takes a slot of 300 x 100: the strip's full
    // width, and the height raised to kShortestCell.
    if (scrollsVertically()) return engine::Size(strip.width, std::max(own.height, kShortestCell));
    return engine::Size(std::max(own.width, kShortestCell), strip.height);
}

engine::Size ListView::tableCellSizeForIndex(engine::TableView*, ssize_t idx) {
    return getIconSize(idx);
}

engine::TableViewCell* ListView::tableCellAtIndex(engine::TableView* table, ssize_t idx) {
    // A holder the table already shows is reused, since a list cell can sit in just one parent at
    // a time.
    if (engine::TableViewCell* existing = table->cellAtIndex(idx)) return existing;
    engine::TableViewCell* holder = engine::TableViewCell::create();
    const engine::Size size = getIconSize(idx);
    holder->setContentSize(size);
    if (ListIconView* cell = cellAt(idx)) {
        engine::RefPtr<ListIconView> keep(cell);
        // The cell may still hang in an earlier holder, so it is detached before being added
        // again. Passing false skips the cleanup, which leaves its actions in place.
        if (cell->getParent() != nullptr) cell->removeFromParentAndCleanup(false);
        cell->setPosition(size.width / 2, size.height / 2);
        holder->addChild(cell);
    }
    // An index without a cell still yields a holder, empty and of zero size.
    return holder;
}

ssize_t ListView::numberOfCellsInTableView(engine::TableView*) {
    return static_cast<ssize_t>(cellViews_.size());
}

// Touches ---------------------------------------------------------------------------------------------------

bool ListView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // The table has to accept the touch first, because getTouchedCell below reads what it found.
    // Returning false leaves the touch unclaimed.
    if (!tableView_ || !tableView_->onTouchBegan(touch, event)) return false;
    touchPoint_ = touch->getLocation();
    pressedCell_.reset();
    if (const engine::TableViewCell* touched = tableView_->getTouchedCell())
        pressedCell_ = cellAt(touched->getIdx());
    return true;
}

void ListView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (isDragOut_) {
        onDropListMoved(touch);
        return;
    }
    if (!tableView_) return;
    // The distance is tested before the lock, so the lock is looked up only for a cell that could
    // be dragged out. A locked cell keeps scrolling the strip.
    if (isDragOutReached(touch->getLocation()) && !ItemLockService::isIconLocked(pressedCell_.get())) {
        // The touched cell is cleared before the table's touch is ended, so the table has no cell
        // to report as a tap when the drag starts.
        tableView_->clearTouchedCell();
        tableView_->onTouchEnded(touch, event);
        isDragOut_ = true;
        onDropListBegan(touch);
        return;
    }
    tableView_->onTouchMoved(touch, event);
}

// Measures the movement across the scroll direction from where the touch began. At a UI scale of
// 0.5 the reach is 60 x 0.5 = 30 pixels, so in a vertical list a sideways move of 30 is not enough
// and 31 is.
bool ListView::isDragOutReached(const engine::Vec2& location) const {
    if (!isDroped_ || !pressedCell_ || pressedCell_->getIconNum() < 0 || getUINode() == nullptr) return false;
    const float reach = kDragOutDesignPoints * getUINode()->getScale();
    if (listDirection_ == LIST_VERTICAL) return std::fabs(location.x - touchPoint_.x) > reach;
    if (listDirection_ == LIST_HORIZONTAL) return std::fabs(location.y - touchPoint_.y) > reach;
    return false;
}

void ListView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    // A cell's effect may take the list off the screen.
    engine::RefPtr<ListView> keep(this);
    if (isDragOut_) {
        isDragOut_ = false;
        onDropListEnded(touch);
        return;
    }
    pressedCell_.reset();
    // Updated before the table ends the touch, because tableCellTouched runs from there and passes
    // this point to onClick.
    touchPoint_ = touch->getLocation();
    if (tableView_) tableView_->onTouchEnded(touch, event);
}

void ListView::onDropListBegan(engine::Touch* touch) {
    if (!pressedCell_) return;
    setDropNode(pressedCell_.get());
    const bool hasBacking = pressedCell_->getChildByName(ListIconView::kIconBgName) != nullptr;
    // The picture file is passed along only for a cell that has a backing picture.
    onDropBegin(touch, hasBacking ? pressedCell_->getFileName() : std::string(), false, 0, kDragScale, false);
}

void ListView::onDropListMoved(engine::Touch* touch) {
    onDropMove(touch);
}

void ListView::onDropListEnded(engine::Touch* touch) {
    engine::RefPtr<ListIconView> chosen = pressedCell_;
    if (!chosen) return;
    chooseCell(chosen.get());
    // The copy is hidden before the item's effect runs, while onDropEnd closes the drag after it.
    if (getDropingView() != nullptr) getDropingView()->setVisible(false);
    chosen->onClick(touchPoint_);
    chosen->onClick();
    onDropEnd(touch);
}

// Holds the list and the cell for the whole call, since onClick may replace the cells or remove
// the list. A locked cell returns early, so the earlier choice keeps its tint.
void ListView::tableCellTouched(engine::TableView*, engine::TableViewCell* cell) {
    engine::RefPtr<ListView> keep(this);
    engine::RefPtr<ListIconView> chosen = cell != nullptr ? cellAt(cell->getIdx()) : nullptr;
    if (!chosen) return;
    // A locked cell only asks for its advertisement. No cell of this game is an achievement reward.
    if (ItemLockService::isIconLocked(chosen.get())) {
        ItemLockService::getInstance()->onClickIconLock(chosen.get());
        return;
    }
    // The card collection's hook (CollectionManager::onOpenCollect) does nothing in this game.
    chosen->onClick(touchPoint_);
    chosen->onClick();
    SoundManager::getInstance()->onPlayEffect(kChooseSound);
    EffectManager::getInstance()->playToFlatToInit(chosen.get(), 1, 1);
    chooseCell(chosen.get());
}

// Tints the chosen cell and resets the others. It walks a copy of the vector, so a change to
// cellViews_ on the way cannot break the loop.
void ListView::chooseCell(const ListIconView* chosen) {
    for (const engine::RefPtr<ListIconView>& cell : std::vector<engine::RefPtr<ListIconView>>(cellViews_)) {
        cell->onClickEffect(cell.get() == chosen);
    }
}

// Scrolling and sliding -------------------------------------------------------------------------------------

void ListView::onRunEndSlideStart() {
    if (!tableView_) return;
    tableView_->reloadData();
    // The first cell lies at the minimum offset in a vertical strip but at the maximum in a
    // horizontal one, so the two ends swap.
    const bool vertical = scrollsVertically();
    const engine::Vec2 from = vertical ? tableView_->maxContainerOffset() : tableView_->minContainerOffset();
    const engine::Vec2 to = vertical ? tableView_->minContainerOffset() : tableView_->maxContainerOffset();
    tableView_->setContentOffset(from, false);
    tableView_->setContentOffsetInDuration(to, kScrollSeconds);
}

void ListView::onRunStartSlideEnd() {
    if (!tableView_) return;
    tableView_->reloadData();
    tableView_->setContentOffset(tableView_->minContainerOffset(), false);
    tableView_->setContentOffsetInDuration(tableView_->maxContainerOffset(), kScrollSeconds);
}

engine::Vec2 ListView::getListMinContentOffset() const {
    return tableView_ ? tableView_->minContainerOffset() : engine::Vec2();
}

// Needs a UI node, which onListVisible has checked. With home x 500 and a backing 200 wide at
// scale 0.5, a vertical strip hides at x 600.
engine::Vec2 ListView::hiddenPosition() const {
    const engine::Node* ui = getUINode();
    const engine::Node* backing = ui->getChildByName(kBackingName);
    if (backing == nullptr) {
        engine::Log::warning(
            kLogTag, "list \"" + listName(*this) + "\" has no \"" + kBackingName + "\"; it hides in place");
        return homePosition_;
    }
    const engine::Size size = backing->getContentSize();
    if (scrollsVertically())
        return engine::Vec2(homePosition_.x + size.width * ui->getScaleX(), homePosition_.y);
    return engine::Vec2(homePosition_.x, homePosition_.y - size.height * ui->getScaleY());
}

void ListView::onListVisible(bool show) {
    engine::Node* ui = getUINode();
    if (!tableView_ || ui == nullptr) return;
    const engine::Vec2 hidden = hiddenPosition();
    // Stops a slide still under way. When showing, this also cancels a pending hide, whose last
    // step would otherwise make the list invisible again.
    ui->stopAllActions();
    if (show) {
        setVisible(true);
        // Only the first show jumps to the hidden place. Later ones start from wherever the strip
        // is, so reversing a half-finished hide does not make it jump.
        if (!isParked_) {
            ui->setPosition(hidden);
            isParked_ = true;
        }
        ui->runAction(engine::MoveTo::create(kSlideSeconds, homePosition_));
        return;
    }
    // The list stays visible until the slide is over, 0.1 + 0.5 = 0.6 s after the call.
    ui->runAction(engine::Sequence::create({engine::DelayTime::create(kHideDelaySeconds),
                                            engine::MoveTo::create(kSlideSeconds, hidden),
                                            engine::CallFunc::create([this] { setVisible(false); })}));
}
