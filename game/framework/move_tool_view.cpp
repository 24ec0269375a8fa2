/*
 * Turns a tray of pages by swiping. A touch on the background makes it the click node, the pages
 * follow the finger while it is held, and the release compares the distance travelled with a
 * threshold to choose the page in front. onInitPage then settles the pages, redraws the dots and
 * calls onDecodePage if the page differs from lastPage_. maxPage_ has to be set before that,
 * because the dots and the opening sweep are computed from it.
 */
#include "game/framework/move_tool_view.h"

#include <string>

#include "engine/action/move_to.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "engine/scene/sprite.h"

namespace {
constexpr const char* kLogTag = "MOVETOOLVIEW";
}  // namespace

MoveToolView::~MoveToolView() = default;

void MoveToolView::onDecodePage() {}

int MoveToolView::getMaxPage() const {
    return maxPage_;
}
void MoveToolView::setMaxPage(int pages) {
    maxPage_ = pages;
}
int MoveToolView::getCurrentPage() const {
    return currentPage_;
}
void MoveToolView::setCurrentPage(int page) {
    currentPage_ = page;
}
int MoveToolView::getLastPage() const {
    return lastPage_;
}
void MoveToolView::setLastPage(int page) {
    lastPage_ = page;
}

void MoveToolView::onEnter() {
    ToolView::onEnter();
    setDropType(TOOL_DROP_ON_PULL);
}

bool MoveToolView::onTouchBegan(engine::Touch* touch, engine::Event* event) {
    // The tray is asked first, so a tool lying on the background wins over a swipe.
    if (ToolView::onTouchBegan(touch, event)) return true;
    engine::Node* ui = getUINode();
    engine::Node* background = ui != nullptr ? ui->getChildByName(kBackgroundName) : nullptr;
    if (!getIsClickNode(background, touch->getLocation())) return false;
    setClickNode(background);
    return true;
}

void MoveToolView::onTouchMoved(engine::Touch* touch, engine::Event* event) {
    // The base handler can let go of the click node. Comparing before and after finds that one
    // moment, so the pages spring back once and not on each later move.
    const bool heldBefore = getClickNode() != nullptr;
    ToolView::onTouchMoved(touch, event);
    if (getClickNode() != nullptr) {
        followFinger(touch->getLocation());
    } else if (heldBefore) {
        onInitPage(true);
    }
}

void MoveToolView::followFinger(const engine::Vec2& location) {
    engine::Node* root = getToolRoot();
    // A missing UI node also gives 0, so the test below covers both cases before the division.
    const float uiScale = getUINode() != nullptr ? getUINode()->getScaleX() : 0;
    if (root == nullptr || uiScale == 0) return;
    // A broken layout (no front page, a flat UI node) was reported when the pages settled.
    const engine::Node* page = root->getChildByName(kPagePrefix + std::to_string(currentPage_));
    if (page == nullptr) return;
    // Dividing by the UI scale turns window distance into design points. With page 2 at x 680, a
    // scale of 0.5 and the finger 50 to the left, the root goes to -100 - 680 = -780, which is 100
    // left of its resting place at -680.
    root->setPositionX((location.x - touchBegin_.x) / uiScale - page->getPositionX());
}

// Called once per settling, so a broken tray is not logged again on each touch move.
void MoveToolView::checkLayout() const {
    engine::Node* root = getToolRoot();
    if (root == nullptr) return;
    const std::string pageName = kPagePrefix + std::to_string(currentPage_);
    if (root->getChildByName(pageName) == nullptr) {
        engine::Log::warning(
            kLogTag, "tray \"" + trayName() + "\" has no page \"" + pageName + "\"; it cannot be swiped");
    }
    if (getUINode()->getScaleX() == 0) {
        engine::Log::warning(kLogTag,
                             "tray \"" + trayName() + "\" has a UI node of X scale 0; it cannot be swiped");
    }
}

void MoveToolView::onTouchEnded(engine::Touch* touch, engine::Event* event) {
    ToolView::onTouchEnded(touch, event);
    if (getClickNode() == nullptr) return;
    const float dx = touch->getLocation().x - touchBegin_.x;
    const float turn = engine::Director::getInstance()->getWinSize().width * kTurnShareOfWindow;
    // In a window 700 wide the threshold is about 100: dx = 120 turns page 2 back to page 1, and
    // dx = -120 turns it on to page 3 if there is one. The signs of dx exclude each other, so one
    // release never turns two pages.
    if (currentPage_ > 1 && dx > 0 && dx > turn) --currentPage_;
    if (currentPage_ < maxPage_ && dx < 0 && -dx > turn) ++currentPage_;
    onInitPage(true);
}

void MoveToolView::onInitPage(bool animate) {
    checkLayout();
    if (engine::Node* root = getToolRoot()) {
        // The root moves left by one page width for each page before the current one: page 1 rests
        // at 0, page 3 at -1360.
        const engine::Vec2 front((1 - currentPage_) * kPageWidth, 0);
        double seconds = kSettleSeconds;
        if (!animate) {
            // With four pages the sweep starts at -2040 and takes 1.6 s.
            root->setPositionX((1 - maxPage_) * kPageWidth);
            seconds = maxPage_ * kSweepSecondsPerPage;
        }
        // An earlier move still running would pull the root towards another page.
        root->stopAllActions();
        root->runAction(engine::MoveTo::create(seconds, front));
    }
    drawPageDots();
    if (lastPage_ != currentPage_) {
        // Updated before the hook runs, so an onDecodePage that calls onInitPage again does not
        // trigger itself.
        lastPage_ = currentPage_;
        onDecodePage();
    }
}

void MoveToolView::drawPageDots() {
    engine::Node* ui = getUINode();
    if (ui == nullptr) return;
    if (!pageDots_) {
        pageDots_ = engine::Node::create();
        ui->addChild(pageDots_.get());
    }
    pageDots_->removeAllChildren();
    for (int i = 1; i <= maxPage_; ++i) {
        engine::Sprite* dot =
            engine::Sprite::create(i == currentPage_ ? kCurrentDotPicture : kOtherDotPicture);
        // A dot without its picture is skipped; the others keep their places, because each x comes
        // from i.
        if (dot == nullptr) continue;
        const engine::Size size = dot->getContentSize();
        const float pitch = kDotPitchWidths * size.width;
        // Centres the row across one page. For dots 20 wide and three pages the pitch is 30 and
        // the row 90, so the dots stand at 295, 325 and 355.
        dot->setPosition(pitch * (i - 1) + (kPageWidth - pitch * maxPage_) / 2,
                         kDotHeightFactor * size.height);
        pageDots_->addChild(dot);
    }
}
