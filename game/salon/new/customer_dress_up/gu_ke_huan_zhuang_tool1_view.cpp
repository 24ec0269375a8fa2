/*
 * Runs the gift box from its rise to its exit. onRun() loads the pictures chosen in the play data
 * and lifts the box; a tap swaps the closed box for the open one, whose ornament can then be
 * dragged. The drag's copy doubles as state: onTouchMoved() hides it when the ornament reaches the
 * owner's slot, and onTouchEnded() reads a hidden copy as a placed ornament and sends the box
 * away.
 */
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_tool1_view.h"

#include <string>

#include "engine/action/call_func.h"
#include "engine/action/ease_curve.h"
#include "engine/action/hide.h"
#include "engine/action/move_to.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "engine/scene/sprite.h"
#include "game/framework/data_manager.h"
#include "game/framework/effect_manager.h"
#include "game/framework/head_manager.h"
#include "game/framework/reader_manager.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kUIFile = "4_ui2.csb";
constexpr const char* kClosedBoxName = "hezi_guan";
constexpr const char* kOpenBoxName = "hezi_kai";
constexpr const char* kOrnamentName = "toushi";
constexpr const char* kClosedBoxPrefix = "4/1/guan";
constexpr const char* kOpenBoxPrefix = "4/1/kai";
constexpr const char* kOrnamentPrefix = "4/1/ts";
constexpr const char* kPictureSuffix = ".png";
constexpr const char* kLogTag = "GUKEDRESSUP";

void setPicture(engine::Node* node, const char* prefix, int number) {
    // The cast gives null for a missing node or one that is not a sprite, and the picture is then
    // left alone. Prefix "4/1/kai" with number 2 loads "4/1/kai2.png".
    if (auto* sprite = dynamic_cast<engine::Sprite*>(node))
        sprite->setTexture(prefix + std::to_string(number) + kPictureSuffix);
}

engine::Node* childNamed(engine::Node* parent, const char* name) {
    // A null parent counts as a missing child, so a missing open box is logged once for itself and
    // once for its ornament.
    engine::Node* child = parent != nullptr ? parent->getChildByName(name) : nullptr;
    if (child == nullptr) engine::Log::warning(kLogTag, std::string(kUIFile) + ": no \"" + name + "\"");
    return child;
}

float riseDistance() {
    // The distance follows the screen's scale: at a scale of 1.5 the 200 design points become 300.
    return GuKeHuanZhuangTool1View::kRiseDesignPoints * ScreenMetrics::getScreenFullScaleY680_1024();
}

}  // namespace

GuKeHuanZhuangTool1View* GuKeHuanZhuangTool1View::create(Owner* owner) {
    return engine::createAutoreleased<GuKeHuanZhuangTool1View>(owner);
}

void GuKeHuanZhuangTool1View::onRun() {
    engine::Node* ui = ReaderManager::getActionNodeFromStudio(kUIFile, ALIGN_BOTTOM, SCALE_FIT, true);
    if (ui == nullptr) return;
    addUINode(ui);
    closedBox_ = childNamed(ui, kClosedBoxName);
    openBox_ = childNamed(ui, kOpenBoxName);
    // The ornament is a child of the open box, so it stays unseen until the box is opened.
    ornament_ = childNamed(openBox_, kOrnamentName);
    const DataManager* data = DataManager::getInstance();
    // Both boxes take the same number, so the open box matches the closed one it replaces.
    setPicture(closedBox_, kClosedBoxPrefix, data->getSelectHeZi());
    setPicture(openBox_, kOpenBoxPrefix, data->getSelectHeZi());
    setPicture(ornament_, kOrnamentPrefix, data->getSelectTouShi());
    if (openBox_ != nullptr) openBox_->setVisible(false);

    // The resting place is read before the box is lowered, since MoveTo needs it as the target.
    // With a y of 0 and a scale of 1 the box starts at -200 and rises to 0.
    const engine::Vec2 place = ui->getPosition();
    ui->setPositionY(place.y - riseDistance());
    engine::Node* closedBox = closedBox_;
    ui->runAction(engine::Sequence::create({
        engine::EaseBackOut::create(engine::MoveTo::create(kMoveSeconds, place)),
        engine::CallFunc::create([closedBox] {
            // The tapping hand is added only after the rise, when the box is at its resting place.
            if (closedBox != nullptr) HeadManager::getInstance()->addClickHead(closedBox, HEAD_CENTER);
        }),
    }));
}

GuKeHuanZhuangTool1View::Owner* GuKeHuanZhuangTool1View::getOwner() const {
    if (owner_ == nullptr) engine::Log::warning(kLogTag, "the gift box has no customer dress-up screen");
    return owner_;
}

engine::Node* GuKeHuanZhuangTool1View::getSlot() const {
    // The slot is asked for anew on each call, as it depends on the ornament chosen in the play
    // data. Without an owner it is null and a warning is logged.
    Owner* screen = getOwner();
    return screen != nullptr ? screen->getTouShi() : nullptr;
}

bool GuKeHuanZhuangTool1View::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Cleared for each touch, so that onTouchEnded() opens the box only for a touch that began on
    // it.
    setClickNode(nullptr);
    const engine::Vec2 location = touch->getLocation();
    if (getIsClickNode(closedBox_, location)) {
        HeadManager::getInstance()->removeClickHead();
        setClickNode(closedBox_);
        return true;
    }
    engine::Node* slot = getSlot();
    // Without the slot the ornament has nowhere to go, so it is not picked up at all.
    if (slot == nullptr || !getIsClickNode(ornament_, location)) return false;
    setDropNode(ornament_);
    onDropBegin(touch, std::string(), false, 0, kDragScale, false);
    HeadManager::getInstance()->addGuideHead(slot);
    return true;
}

void GuKeHuanZhuangTool1View::onTouchMoved(engine::Touch* touch, engine::Event*) {
    engine::Sprite* copy = getDropingView();
    // A hidden copy means the ornament is already placed. Returning here keeps later moves of the
    // same drag from filling the slot and playing the effects again.
    if (getDropNode() == nullptr || copy == nullptr || !copy->isVisible()) return;
    const engine::Size size = copy->getContentSize();
    const engine::Vec2 location = touch->getLocation();
    // For a copy of 100 by 100 at scale 1.2 the point lies 0.3 * 100 * 1.2 = 36 left of the finger
    // and 36 above it.
    const engine::Vec2 working(location.x - kWorkingShare * size.width * copy->getScaleX(),
                               location.y + kWorkingShare * size.height * copy->getScaleY());
    engine::Node* slot = getSlot();
    if (getIsClickNode(slot, working)) {
        HeadManager::getInstance()->removeGuideHead();
        // owner_ needs no check of its own here, since a slot can only come from an owner.
        owner_->fillTouShi();
        EffectManager::getInstance()->addDressUpPar(slot);
        EffectManager::getInstance()->playToFlatToInit(slot, 1, 1);
        copy->setVisible(false);
        // The ornament in the box turns transparent, as it now shows in the customer's hair.
        getDropNode()->setOpacity(0);
    }
    onDropMove(touch);
}

void GuKeHuanZhuangTool1View::onTouchEnded(engine::Touch* touch, engine::Event*) {
    if (getDropNode() != nullptr) {
        HeadManager::getInstance()->removeGuideHead();
        engine::Sprite* copy = getDropingView();
        // The hidden copy is the sign that the ornament was placed, so it is checked before
        // onDropEnd() finishes the drag.
        if (copy != nullptr && !copy->isVisible()) {
            if (Owner* screen = getOwner()) screen->addZhuanShen();
            // This moves the whole view, not the loaded node that rose in onRun(), so the target
            // is relative to the view's own origin.
            runAction(engine::Sequence::create({
                engine::EaseBackIn::create(
                    engine::MoveTo::create(kMoveSeconds, engine::Vec2(0, -riseDistance()))),
                engine::Hide::create(),
            }));
        }
        onDropEnd(touch);
    }
    // The release point is not tested: a touch that began on the closed box opens it wherever the
    // finger is lifted.
    if (getClickNode() != nullptr && getClickNode() == closedBox_) {
        closedBox_->setVisible(false);
        if (openBox_ != nullptr) openBox_->setVisible(true);
        if (ornament_ != nullptr) EffectManager::getInstance()->addDressUpPar(ornament_);
    }
}
