/*
 * Turns taps on the gift-box bar into a stored box number and calls on the owning screen. The
 * number travels through DataManager, because the owner's methods take no arguments, so it has to
 * be stored before the owner is told. Confirming ends the bar's work: it marks itself closed and
 * leaves through the bottom.
 */
#include "game/salon/classic/zhi_zuo_tou_shi_tool1_view.h"

#include <string>

#include "engine/base/log.h"
#include "engine/scene/motion_streak.h"
#include "engine/scene/sprite.h"
#include "game/framework/data_manager.h"
#include "game/framework/reader_manager.h"

namespace {

constexpr const char* kUIFile = "3_ui2.csb";
constexpr const char* kBoxName = "hezi";
constexpr const char* kSureName = "sure";

constexpr const char* kLogTag = "ORNAMENT";

}  // namespace

ZhiZuoTouShiTool1View* ZhiZuoTouShiTool1View::create(Owner* owner) {
    return engine::createAutoreleased<ZhiZuoTouShiTool1View>(owner);
}

void ZhiZuoTouShiTool1View::onRun() {
    engine::Node* ui = ReaderManager::getActionNodeFromStudio(kUIFile, ALIGN_BOTTOM, SCALE_FIT, true);
    addUINode(ui);
    if (getToolRoot() == nullptr) engine::Log::warning(kLogTag, std::string(kUIFile) + " has no \"tool\"");
    // Zero means no box yet; confirm() relies on it being below kFirstBox.
    DataManager::getInstance()->setSelectHeZi(0);
}

void ZhiZuoTouShiTool1View::onToolClick(engine::Touch*) {
    engine::Node* button = getClickNode();
    if (button == nullptr || getIsClose()) return;
    if (button->getName() == kBoxName) {
        chooseBox(button);
    } else if (button->getName() == kSureName) {
        confirm();
    }
}

ZhiZuoTouShiTool1View::Owner* ZhiZuoTouShiTool1View::getOwner() const {
    if (owner_ == nullptr) engine::Log::warning(kLogTag, "gift-box bar without an ornament making screen");
    return owner_;
}

void ZhiZuoTouShiTool1View::chooseBox(engine::Node* box) {
    onInitTool();
    onToolClickShake();
    DataManager::getInstance()->setSelectHeZi(box->getTag());
    if (Owner* screen = getOwner()) screen->addHeZi();
}

void ZhiZuoTouShiTool1View::confirm() {
    Owner* screen = getOwner();
    if (screen == nullptr) return;
    DataManager* data = DataManager::getInstance();
    // If "sure" is tapped while the stored number is still 0, box 1 is stored and shown first, so
    // that confirmHeZi() has a visible open box to point at.
    if (data->getSelectHeZi() < kFirstBox) {
        data->setSelectHeZi(kFirstBox);
        screen->addHeZi();
    }
    screen->confirmHeZi();
    // From here on onToolClick() drops further taps.
    setIsClose(true);
    addExitAction(TOOL_COME_TO_BOTTOM);
}
