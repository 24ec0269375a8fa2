/*
 * Loads a button and turns a touch that begins on it into a request to the host, with the click
 * node carrying that choice from onTouchBegan to onTouchEnded.
 */
#include "game/services/rate_us_view.h"

#include "engine/event/touch.h"
#include "engine/scene/sprite.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/services/app_icon_helper.h"

RateUsView* RateUsView::create() {
    return engine::createAutoreleased<RateUsView>();
}

void RateUsView::onRun() {
    engine::Node* ui = ReaderManager::getNodeFromStudio680_1024(kButtonFile, ALIGN_BOTTOM_RIGHT, SCALE_WIDTH);
    addUINode(ui);
    if (auto* common = dynamic_cast<engine::Sprite*>(AppIconHelper::childOf(ui, "common", kButtonFile))) {
        common->setTexture(kButtonPicture);
    }
}

// Looked up afresh on each call; null while the UI node or its "common" child is absent.
engine::Node* RateUsView::button() const {
    return getUINode() != nullptr ? getUINode()->getChildByName("common") : nullptr;
}

bool RateUsView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    if (!getIsClickNode(button(), touch->getLocation())) return false;
    setClickNode(button());
    return true;
}

// The release point is not tested: a touch that began on the button counts even after sliding off
// it.
void RateUsView::onTouchEnded(engine::Touch*, engine::Event*) {
    if (getClickNode() != nullptr) SDKManager::onCommon();
}
