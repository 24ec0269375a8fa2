/*
 * Shows a panel over a grey layer and has UiLayer take it away again when "close" is tapped. The
 * click node carries the decision from the start of a touch to its end.
 */
#include "game/services/ke_fu_view.h"

#include "engine/event/touch.h"
#include "game/framework/reader_manager.h"
#include "game/framework/ui_layer.h"
#include "game/services/app_icon_helper.h"

KeFuView* KeFuView::create() {
    return engine::createAutoreleased<KeFuView>();
}

void KeFuView::onRun() {
    addGrayLayer();
    engine::Node* ui = ReaderManager::getNodeFromStudio680_1024(kPanelFile, ALIGN_CENTER, SCALE_FIT);
    addUINode(ui);
    AppIconHelper::childOf(ui, "close", kPanelFile);
}

// The result is true even off the button; only the click node tells a closing touch from one that
// is merely swallowed.
bool KeFuView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    engine::Node* close = getUINode() != nullptr ? getUINode()->getChildByName("close") : nullptr;
    if (getIsClickNode(close, touch->getLocation())) setClickNode(close);
    return true;
}

void KeFuView::onTouchEnded(engine::Touch*, engine::Event*) {
    // Removed with ADD_UI_WHOLE, the same mode the customer-service button adds the panel with.
    if (getClickNode() != nullptr) UiLayer::getInstance()->removeSUINode(this, ADD_UI_WHOLE, nullptr);
}
