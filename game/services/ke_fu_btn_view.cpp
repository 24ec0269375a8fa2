/*
 * Shows one button and turns a tap on it into a new customer-service panel handed to UiLayer.
 * onTouchBegan records the button as the click node, and onTouchEnded acts only on that record.
 */
#include "game/services/ke_fu_btn_view.h"

#include "engine/event/touch.h"
#include "game/framework/effect_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/ui_layer.h"
#include "game/services/app_icon_helper.h"
#include "game/services/ke_fu_view.h"

KeFuBtnView* KeFuBtnView::create() {
    return engine::createAutoreleased<KeFuBtnView>();
}

void KeFuBtnView::onRun() {
    engine::Node* ui = ReaderManager::getNodeFromStudio680_1024(kButtonFile, ALIGN_TOP_LEFT, SCALE_FIT);
    addUINode(ui);
    // onTouchEnded gives the squash effect the same constant, so the resting scale and the effect
    // have to change together.
    if (engine::Node* kefu = AppIconHelper::childOf(ui, "kefu", kButtonFile)) kefu->setScale(kButtonScale);
}

engine::Node* KeFuBtnView::button() const {
    return getUINode() != nullptr ? getUINode()->getChildByName("kefu") : nullptr;
}

bool KeFuBtnView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    // Touches outside the button are not claimed.
    if (!getIsClickNode(button(), touch->getLocation())) return false;
    setClickNode(button());
    return true;
}

// The release point is not checked: a touch begun on the button opens the panel wherever the
// finger is lifted.
void KeFuBtnView::onTouchEnded(engine::Touch*, engine::Event*) {
    if (getClickNode() == nullptr) return;
    EffectManager::getInstance()->playToFlatToInit(getClickNode(), kButtonScale, kButtonScale);
    UiLayer::getInstance()->addSUINode(KeFuView::create(), ADD_UI_WHOLE);
}
