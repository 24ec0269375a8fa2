/*
 * Turns one finger into a drag, or into a turn and scale, of the parent node, the sticker.
 * Touch-down records the sticker's scale, rotation and position and whether the finger hit it;
 * each later move is worked out from those values, not from the previous move, so errors do not
 * build up. Window points go through toStickerParent before they are compared with the sticker's
 * position. Lifting the finger removes the sticker if the drag hid it, or just the handle after a
 * tap.
 */
#include "game/progress/select_operate_view.h"

#include <algorithm>
#include <cmath>

#include "engine/event/touch.h"
#include "engine/scene/sprite.h"
#include "game/progress/select_operate_manager.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr float kFullTurnDegrees = 360.0f;

// How far the finger moved from the centre on one axis, compared with where it started; negative when the
// start was too close to the centre on that axis to tell.
float axisRatio(float current, float start, float centre) {
    const float reach = std::fabs(start - centre);
    // A start almost level with the centre would make the divisor near zero and the scale leap.
    if (reach < SelectOperateView::kMinScaleReach) return -1.0f;
    return std::fabs(current - centre) / reach;
}

}  // namespace

SelectOperateView* SelectOperateView::create() {
    return engine::createAutoreleased<SelectOperateView>();
}

void SelectOperateView::onRun() {
    setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    engine::Sprite* frame = engine::Sprite::create(kFramePicture);
    if (frame == nullptr) return;
    setContentSize(frame->getContentSize());
    frame->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    addChild(frame);
}

void SelectOperateView::onExit() {
    SelectOperateManager* manager = SelectOperateManager::getInstance();
    // A handle that has already been replaced must not clear the pointer to its successor.
    if (manager->getSelectOperateView() == this) manager->clearSelectOperate();
    BaseView::onExit();
}

engine::Vec2 SelectOperateView::toStickerParent(const engine::Vec2& worldPoint) const {
    const engine::Node* stickerParent = sticker() != nullptr ? sticker()->getParent() : nullptr;
    return stickerParent != nullptr ? stickerParent->convertToNodeSpace(worldPoint) : worldPoint;
}

float SelectOperateView::getRotation(const engine::Vec2& parentPoint) const {
    const engine::Vec2 centre = sticker() != nullptr ? sticker()->getPosition() : engine::Vec2();
    double degrees = std::atan2(parentPoint.y - centre.y, parentPoint.x - centre.x) / kPi * 180.0;
    // atan2 counts anticlockwise from the right: straight up is 90 and becomes 270, straight down
    // is -90 and becomes 90.
    if (degrees > 0) degrees = kFullTurnDegrees - degrees;
    return static_cast<float>(std::fabs(degrees));
}

bool SelectOperateView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    engine::Node* held = sticker();
    if (held == nullptr) return false;
    touchStartPoint = touch->getLocation();
    startScale = held->getScale();
    startAngle = getRotation(toStickerParent(touchStartPoint));
    startRotation = held->getRotation();
    startPosition = held->getPosition();
    if (getIsClickNode(held, touchStartPoint)) setClickNode(held);
    return true;
}

void SelectOperateView::onTouchMoved(engine::Touch* touch, engine::Event*) {
    if (sticker() == nullptr) return;
    if (getClickNode() != nullptr) {
        onMove(touch);
        return;
    }
    onScale(touch);
    onRotation(touch);
}

void SelectOperateView::onMove(engine::Touch* touch) {
    engine::Node* held = sticker();
    // The sticker keeps its offset from the finger instead of jumping under it.
    const engine::Vec2 at =
        startPosition + toStickerParent(touch->getLocation()) - toStickerParent(touchStartPoint);
    held->setPosition(at);
    // Only the sticker's position is tested, and lying on an edge counts as outside; the hidden
    // sticker is removed at touch-up.
    if (at.x <= leftBottom.x || at.x >= rightTop.x || at.y <= leftBottom.y || at.y >= rightTop.y)
        held->setVisible(false);
}

void SelectOperateView::onScale(engine::Touch* touch) {
    engine::Node* held = sticker();
    const engine::Vec2 start = toStickerParent(touchStartPoint);
    const engine::Vec2 now = toStickerParent(touch->getLocation());
    const engine::Vec2 centre = held->getPosition();
    // The larger ratio wins: a start 50 right of the centre dragged to 75 gives 1.5, while -1 on
    // both axes leaves the scale alone.
    const float ratio = std::max(axisRatio(now.x, start.x, centre.x), axisRatio(now.y, start.y, centre.y));
    if (ratio < 0) return;
    held->setScale(std::clamp(startScale * ratio, kMinScale, kMaxScale));
}

void SelectOperateView::onRotation(engine::Touch* touch) {
    // Crossing the zero angle does no harm: going from 350 to 10 gives -340, the same heading as
    // 20.
    sticker()->setRotation(startRotation + getRotation(toStickerParent(touch->getLocation())) - startAngle);
}

void SelectOperateView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::Node* held = sticker();
    if (held == nullptr) return;
    if (!held->isVisible()) {
        // The handle is a child of the sticker and goes with it, so nothing may follow but the
        // return.
        held->removeFromParent();
        return;
    }
    const engine::Vec2 end = touch->getLocation();
    if (std::fabs(end.x - touchStartPoint.x) <= kTapSlopPixels &&
        std::fabs(end.y - touchStartPoint.y) <= kTapSlopPixels)
        removeFromParent();
}
