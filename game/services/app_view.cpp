/*
 * Loads the panel's art, waits for two app lists and fills the slots one entry at a time, driven
 * by engine actions. onRun starts a wait that leads to getHttp, which fits the scroll height when
 * the hot list is in and calls addXin when both are. From there the steps form a chain: addXin or
 * addGengDuoIcon picks a slot, showEntry repeats until the icon arrives or time runs out, and
 * afterIcon asks for the next. The hot rows follow once the new grid ends. xinIndex_, hotRow_ and
 * hotColumn_ hold the place in the chain, and shown_ collects what a tap can open.
 */
#include "game/services/app_view.h"

#include <algorithm>
#include <cmath>

#include "engine/action/action_ease.h"
#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/fade_to.h"
#include "engine/action/move_to.h"
#include "engine/action/remove_self.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/event/touch.h"
#include "engine/scene/label.h"
#include "engine/scene/sprite.h"
#include "engine/ui/scroll_view.h"
#include "game/framework/effect_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/services/app_icon_helper.h"
#include "game/stage/back_key_handler.h"
#include "game/stage/screen_metrics.h"
#include "game/web/app_manager.h"

namespace {

const std::vector<APP_TYPE>& listOf(bool hot) {
    AppManager* apps = AppManager::getInstance();
    return hot ? apps->huobaoApps : apps->xinApps;
}

bool bothListsIn() {
    const AppManager* apps = AppManager::getInstance();
    return apps->isXin && apps->isHuoBao;
}

// Accepts a null parent, so lookups can be nested and a gap at any level comes out as null.
engine::Node* childByName(engine::Node* parent, const char* name) {
    return parent != nullptr ? parent->getChildByName(name) : nullptr;
}

engine::Vec2 worldPositionOf(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent != nullptr ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

}  // namespace

AppView* AppView::create() {
    return engine::createAutoreleased<AppView>();
}

void AppView::onEnter() {
    const engine::Node* parent = getParent();
    // Looked up before enterAbove, where this panel takes its own name, so a match means another
    // panel in the same parent.
    const bool over =
        parent != nullptr && (parent->getChildByName(kName) != nullptr ||
                              parent->getChildByName(BackKeyHandler::kExitDialogName) != nullptr);
    enterAbove(over ? kTouchPriorityOver : kTouchPriority);
}

void AppView::onExit() {
    // From here on later panels take the quick path: no first wait, no pause between icons, and a
    // fade only for icons that had to be waited for.
    AppManager::getInstance()->setisFirst(false);
    exitBelow();
}

engine::Node* AppView::xinSlots() const {
    return childByName(childByName(getUINode(), "gundong"), "xin");
}

engine::Node* AppView::hotRowsParent() const {
    return childByName(childByName(getUINode(), "gundong"), "gengduo");
}

engine::ScrollView* AppView::scrollView() const {
    return dynamic_cast<engine::ScrollView*>(getChildByName(kScrollName));
}

void AppView::onRun() {
    engine::Director* director = engine::Director::getInstance();
    const engine::Size window = director->getWinSize();
    engine::Node* background =
        ReaderManager::getNodeFromStudio680_1024(kBackgroundFile, ALIGN_CENTER, SCALE_COVER);
    engine::Node* ui = ReaderManager::getNodeFromStudio680_1024(kPanelFile, ALIGN_TOP, SCALE_FIT);
    closeNode_ = ReaderManager::getNodeFromStudio680_1024(kCloseFile, ALIGN_TOP_LEFT, SCALE_FIT);
    setUIBgNode(background);
    setUINode(ui);
    // These lookups also serve to log a part missing from the art; the later code looks the parts
    // up again and passes over those it can't find.
    engine::Node* gundong = AppIconHelper::childOf(ui, "gundong", kPanelFile);
    engine::Node* xin = AppIconHelper::childOf(gundong, "xin", kPanelFile);
    AppIconHelper::childOf(gundong, "gengduo", kPanelFile);
    AppIconHelper::childOf(ui, "end", kPanelFile);
    engine::Node* firstSlot =
        xin != nullptr && !xin->getChildren().empty() ? xin->getChildren().front() : nullptr;
    if (background != nullptr) addChild(background);

    const engine::Rect safe = director->getSafeAreaRect();
    // The height cut off above the safe area, in whole units: a 1280 window with a safe area 1196
    // high starting at 40 gives 44. The scroll view is shortened by it and the close button
    // lowered by it.
    const float topInset = std::trunc(window.height - safe.size.height - safe.origin.y);
    engine::ScrollView* scroll =
        engine::ScrollView::create(engine::Size(window.width, window.height - topInset));
    scroll->setDirection(engine::ScrollView::Direction::Vertical);
    scroll->setName(kScrollName);
    scroll->setAnchorPoint(engine::Vec2(0, 0));
    scroll->setPosition(convertToNodeSpace(engine::Vec2(0, 0)));
    addChild(scroll);
    // Until the hot list tells the height, the content is one window tall, so the panel shows from the top.
    scroll->setContentSize(window);
    if (ui != nullptr) scroll->getContainer()->addChild(ui);
    scroll->setBounceable(false);
    scroll->setContentOffset(scroll->minContainerOffset());

    if (closeNode_ != nullptr) {
        addChild(closeNode_);
        // The close button hangs on the panel, not in the scroll content, so it stays put while
        // the lists move and needs the inset applied by itself.
        closeNode_->setPositionY(closeNode_->getPositionY() - topInset);
        AppIconHelper::childOf(closeNode_, "close", kCloseFile);
    }
    if (ui != nullptr) {
        // The panel art has a "close" of its own that would scroll away with the content; it is
        // hidden in favour of the one in closeNode_.
        for (engine::Node* child : ui->getChildren()) {
            if (child->getName() == "close") child->setVisible(false);
        }
    }
    if (xin != nullptr) {
        // Slots stay hidden until showEntry has an icon or gives up, so a short list leaves no
        // empty frames.
        for (engine::Node* slot : xin->getChildren()) slot->setVisible(false);
    }
    // This row is loaded just to count its cells and is not added to the scene. The count has to
    // be there before the wait below, since getHttp may run at once and fitScrollHeight divides by
    // it.
    if (engine::Node* row = ReaderManager::getNodeFromStudio680_1024(kRowFile, ALIGN_NONE, SCALE_NONE)) {
        if (engine::Node* cells = AppIconHelper::childOf(row, "gengduo", kRowFile)) {
            rowCells_ = static_cast<int>(cells->getChildrenCount());
        }
    }

    if (ui != nullptr) {
        // The spinner starts on the first slot's frame, or on the slot itself when it has no
        // frame. It is a child of the panel art, not of the slot, because a hidden slot would hide
        // it too.
        engine::Node* kuang = childByName(firstSlot, "kuang");
        engine::Node* mark = kuang != nullptr ? kuang : firstSlot;
        spinner_ = AppIconHelper::addSpinner(
            ui, mark != nullptr ? ui->convertToNodeSpace(worldPositionOf(mark)) : engine::Vec2());
    }
    if (spinner_ != nullptr) spinner_->setOpacity(AppIconHelper::kSpinnerOpacity);

    auto wait = [this] {
        if (spinner_ != nullptr) spinner_->setVisible(true);
        // With both lists already in, the filling starts in this same call and no poll is set up.
        if (bothListsIn()) {
            getHttp();
            return;
        }
        AppIconHelper::startPoll(this, kPollTag, kPollSeconds, [this] { getHttp(); });
    };
    if (AppManager::getInstance()->getisFirst()) {
        if (spinner_ != nullptr) spinner_->setVisible(false);
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(kFirstWaitSeconds), engine::CallFunc::create(wait)}));
    } else {
        wait();
    }

    // Comes last because it moves the panel a window's width to the left; the scroll view's place
    // above is worked out from world coordinates and would be off by that width.
    AppIconHelper::slideInFromLeft(this, kSlideSeconds);
}

void AppView::getHttp() {
    const AppManager* apps = AppManager::getInstance();
    // The height depends on the hot list alone, so it is fitted without waiting for the new one.
    // It also comes before addXin in the same call, so hotRowCount_ is known before any hot row is
    // added.
    if (layoutPending_ && apps->isHuoBao) {
        layoutPending_ = false;
        fitScrollHeight();
    }
    if (xinDone_ || !bothListsIn()) return;
    // The poll has to end before the chain starts, or its next tick would call addXin again while
    // an icon is still awaited.
    stopActionByTag(kPollTag);
    addXin();
}

void AppView::fitScrollHeight() {
    const int hot = static_cast<int>(listOf(true).size());
    // The row art says how many cells a row holds.
    const int cells = std::max(rowCells_, 1);
    // Rounds up, so a part-filled row counts: 10 apps at 4 cells give 2 + 1 = 3 rows. The max
    // above keeps a row without cells from dividing by zero.
    hotRowCount_ = hot / cells + (hot % cells != 0 ? 1 : 0);
    engine::Node* end = childByName(getUINode(), "end");
    engine::Node* rows = hotRowsParent();
    engine::Node* xin = xinSlots();
    engine::ScrollView* scroll = scrollView();
    if (end == nullptr || rows == nullptr || xin == nullptr || scroll == nullptr) return;
    // Moves the "end" mark below the last row. With 3 rows and a scale of 0.5 it lands 280 * 0.5 *
    // 3 = 420 under the top of the rows; below zero means the content runs past the bottom of the
    // art.
    end->setPositionY(rows->getPositionY() - kRowPitch * xin->getScaleX() * static_cast<float>(hotRowCount_));
    if (end->getPositionY() < 0) scrollable_ = true;

    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // Measured in the panel's own space, so the result is the same while the panel is still
    // sliding in.
    const float endY = convertToNodeSpace(worldPositionOf(end)).y;
    // From the window's top down to the mark, plus the margin: a 1280 window with the mark at -300
    // gives 1280 + 300 + 20 = 1600. The art then rises by the 320 gained, which keeps its top at
    // the top of the content, and the offset is set again for the new size.
    const float h = window.height - endY + kEndMarginPixels;
    scroll->setContentSize(engine::Size(window.width, h));
    getUINode()->setPositionY(getUINode()->getPositionY() + h - window.height);
    scroll->setContentOffset(scroll->minContainerOffset());
}

void AppView::addXin() {
    engine::Node* xin = xinSlots();
    const int i = xinIndex_;
    // Whichever is shorter, the slots or the list, ends the grid.
    if (xin != nullptr && i < static_cast<int>(xin->getChildrenCount()) &&
        static_cast<int>(listOf(false).size()) > i) {
        // Moved on before addIcon, which may come back here through afterIcon before it returns;
        // the nested call must see the next index, or it would fill the same slot again.
        xinIndex_ = i + 1;
        addIcon(xin->getChildren()[static_cast<std::size_t>(i)], i, false, true);
        return;
    }
    xinDone_ = true;
    if (spinner_ != nullptr) spinner_->setVisible(false);
    // The first panel has paused after each icon and goes straight on; later ones fill the grid
    // without those pauses and wait here instead.
    const double wait = AppManager::getInstance()->getisFirst() ? 0 : kHotRowsDelaySeconds;
    runAction(engine::Sequence::create({engine::DelayTime::create(wait), engine::CallFunc::create([this] {
                                            hotRow_ = 0;
                                            addGengDuoCeng(0);
                                        })}));
}

void AppView::addIcon(engine::Node* node, int entry, bool hot, bool first) {
    // The time of asking is taken once here and handed unchanged through the retries, so the limit
    // counts from the first try.
    showEntry({node, hot, entry}, first, engine::Director::getInstance()->getTotalTime());
}

void AppView::placeSpinner(engine::Node* on) {
    if (spinner_ == nullptr || on == nullptr) return;
    // Goes through world space because the target sits in a slot or row while the spinner's parent
    // is the panel art.
    spinner_->setPosition(spinner_->getParent()->convertToNodeSpace(worldPositionOf(on)));
    spinner_->setVisible(true);
}

void AppView::showEntry(const Shown& slot, bool first, double askedAtSeconds) {
    engine::Node* node = slot.node;
    const int entry = slot.entry;
    const bool hot = slot.hot;
    // `entry` must lie inside its list; addXin and addGengDuoIcon check that before they ask. The
    // entry is looked up afresh on each retry, which is how an icon that has arrived meanwhile is
    // noticed.
    const APP_TYPE& app = listOf(hot)[static_cast<std::size_t>(entry)];
    node->setColor(engine::Color3B::white());
    engine::Node* kuang = childByName(node, "kuang");
    auto* label = dynamic_cast<engine::Label*>(node->getChildByName("name"));
    AppIconHelper::showName(label, app.app_name, AppIconHelper::nameWidthOf(node));
    node->setName(app.app_name);

    // While the icon is missing and the limit has not passed, the spinner goes to this slot, the
    // icon is asked for and the same call is repeated shortly after. The chain stands still
    // meanwhile, so slots fill strictly in order.
    if (!app.image && engine::Director::getInstance()->getTotalTime() - askedAtSeconds < kIconGiveUpSeconds) {
        placeSpinner(kuang != nullptr ? kuang : node);
        AppManager* apps = AppManager::getInstance();
        if (hot) {
            apps->addPngHttp3(entry);
        } else {
            apps->addPngHttp(entry);
        }
        runAction(engine::Sequence::create({engine::DelayTime::create(kIconRetrySeconds),
                                            engine::CallFunc::create([this, slot, askedAtSeconds] {
                                                // Passing false for `first` makes an icon that had
                                                // to be waited for fade in.
                                                showEntry(slot, false, askedAtSeconds);
                                            })}));
        return;
    }

    // Null when time ran out without an image or the slot has no frame; the slot is then shown
    // without an icon and the chain still goes on.
    engine::Node* icon = app.image && kuang != nullptr ? AppIconHelper::addIcon(kuang, *app.image) : nullptr;
    node->setVisible(true);
    if (spinner_ != nullptr) spinner_->setVisible(false);
    if (AppManager::getInstance()->getisFirst() || !first) {
        // Both pointers can be null, the label when the slot has no "name" child of that type.
        for (engine::Node* fading : {icon, static_cast<engine::Node*>(label)}) {
            if (fading == nullptr) continue;
            fading->setOpacity(0);
            fading->runAction(engine::FadeTo::create(kFadeSeconds, 255));
        }
    }
    if (hasBadge(entry, hot)) {
        if (engine::Sprite* badge = engine::Sprite::create(kBadgePicture)) {
            const engine::Size size = node->getContentSize();
            badge->setPosition(kBadgeShare * size.width, kBadgeShare * size.height);
            node->addChild(badge);
        }
    }
    // Recorded only once the slot is visible, so openTapped can't open an entry that is still
    // loading.
    shown_.push_back(slot);
    afterIcon(hot);
}

bool AppView::hasBadge(int entry, bool hot) const {
    const AppManager* apps = AppManager::getInstance();
    // Entry numbers are compared from 0 in both lists. For the new list, newBadgeRow picks the
    // table row: row 1 marks entries 2, 5, 8 and 12. A value outside the table means no badges.
    if (hot)
        return std::find(std::begin(apps->Bottom_New), std::end(apps->Bottom_New), entry) !=
               std::end(apps->Bottom_New);
    const int row = apps->newBadgeRow;
    if (row < 0 || row >= AppManager::kBadgeRows) return false;
    return std::find(std::begin(kNewBadgeTable[row]), std::end(kNewBadgeTable[row]), entry) !=
           std::end(kNewBadgeTable[row]);
}

void AppView::afterIcon(bool hot) {
    auto next = [this, hot] {
        if (hot) {
            addGengDuoIcon();
        } else {
            addXin();
        }
    };
    if (AppManager::getInstance()->getisFirst()) {
        // On the first panel the next slot waits for an action, so icons show up one by one.
        // Otherwise the next step is called directly, and entries whose icons are already there
        // are filled within one call.
        runAction(engine::Sequence::create(
            {engine::DelayTime::create(kNextIconFirstSeconds), engine::CallFunc::create(next)}));
    } else {
        next();
    }
}

void AppView::addGengDuoCeng(int row) {
    engine::Node* rows = hotRowsParent();
    // Reaching hotRowCount_ is the normal end of the chain.
    if (rows == nullptr || row >= hotRowCount_) return;
    engine::Node* rowNode = ReaderManager::getNodeFromStudio680_1024(kRowFile, ALIGN_NONE, SCALE_NONE);
    engine::Node* cells = childByName(rowNode, "gengduo");
    if (rowNode == nullptr || cells == nullptr) return;
    rows->addChild(rowNode);
    for (engine::Node* cell : cells->getChildren()) cell->setVisible(false);
    // addGengDuoIcon finds the row again by this tag, so it must equal hotRow_ and be set before
    // the call below.
    rowNode->setTag(row);
    // Rows stack downwards from the top of their parent: row 2 at a cell scale of 0.5 sits at
    // -280.
    rowNode->setPosition(0, -kRowPitch * static_cast<float>(row) * cells->getScaleY());
    hotColumn_ = 0;
    addGengDuoIcon();
}

void AppView::addGengDuoIcon() {
    engine::Node* rows = hotRowsParent();
    engine::Node* rowNode = rows != nullptr ? rows->getChildByTag(hotRow_) : nullptr;
    engine::Node* cells = childByName(rowNode, "gengduo");
    if (cells == nullptr) return;
    const int c = hotColumn_;
    const int perRow = static_cast<int>(cells->getChildrenCount());
    // Cells count on across rows: column 1 of row 2 with 4 cells per row is entry 1 + 2 * 4 = 9.
    const int entry = c + hotRow_ * perRow;
    if (c<perRow&& static_cast<int>(listOf(true).size())> entry) {
        hotColumn_ = c + 1;
        addIcon(cells->getChildren()[static_cast<std::size_t>(c)], entry, true, true);
        return;
    }
    // Reached when the row is full or the list has run out. In the second case the next row number
    // is hotRowCount_, and addGengDuoCeng stops there.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kNextRowSeconds), engine::CallFunc::create([this] {
             hotRow_ = hotRow_ + 1;
             addGengDuoCeng(hotRow_);
         })}));
}

bool AppView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // Refused while the panel slides away, so a second tap can't start another close or open an
    // app.
    if (!touchEnabled_) return false;
    const engine::Vec2 point = touch->getLocation();
    engine::Node* close = childByName(closeNode_, "close");
    scrollTouch_ = false;
    // The close button is tested first because it lies over the scrolling content.
    if (getIsClickNode(close, point)) {
        setClickNode(close);
        return true;
    }
    if (engine::ScrollView* scroll = scrollView()) scroll->onTouchBegan(touch, event);
    // The panel itself is the click node here; a flag stands for it, since holding itself it would never go.
    setClickNode(nullptr);
    scrollTouch_ = true;
    touchStart_ = point;
    touchNow_ = point;
    return true;
}

void AppView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    if (!scrollTouch_ || !scrollable_) return;
    if (engine::ScrollView* scroll = scrollView()) scroll->onTouchMoved(touch, event);
    touchNow_ = touch->getLocation();
}

void AppView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    engine::Node* click = getClickNode();
    if (scrollTouch_) {
        scrollTouch_ = false;
        if (engine::ScrollView* scroll = scrollView()) scroll->onTouchEnded(touch, event);
        const engine::Vec2 point = touch->getLocation();
        // Compares just the start and end points, each axis by itself: a move of 15 across and 15
        // up still taps, 21 across does not.
        if (std::abs(point.x - touchStart_.x) <= kTapSlopPixels &&
            std::abs(point.y - touchStart_.y) <= kTapSlopPixels) {
            openTapped(point);
        }
    }
    if (click != nullptr && click->getName() == "close") onClose();
}

// Slots in order, then the cells of every hot row: the entry shown there opens, whatever names the lists
// hold.
void AppView::openTapped(const engine::Vec2& point) {
    // Two passes over shown_ give the new list precedence where areas overlap. The return keeps
    // one tap from opening more than one app.
    for (bool hot : {false, true}) {
        for (const Shown& shown : shown_) {
            if (shown.hot != hot || !getIsClickNode(shown.node, point)) continue;
            const APP_TYPE& app = listOf(hot)[static_cast<std::size_t>(shown.entry)];
            SDKManager::onApp(app.app_link, app.is_recommend);
            return;
        }
    }
}

void AppView::onClose() {
    engine::Node* close = getClickNode();
    EffectManager::getInstance()->playToFlatToInit(close, close->getScaleX(), close->getScaleY());
    // Set before the actions start, so that touches are refused during the wait and the slide.
    // RemoveSelf comes last in the sequence, since the panel must stay in the scene for its own
    // actions to run.
    touchEnabled_ = false;
    const float width = engine::Director::getInstance()->getWinSize().width;
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kCloseWaitSeconds),
        engine::EaseBackIn::create(engine::MoveTo::create(kSlideSeconds, engine::Vec2(-width, 0))),
        engine::RemoveSelf::create(),
    }));
}
