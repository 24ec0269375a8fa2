/*
 * Hides the banner and claims touches while a panel shows, then undoes both; enterAbove and
 * exitBelow call engine::Node's enter and exit directly, passing over SUIView's.
 */
#include "game/services/promotion_panel_view.h"

#include "engine/app/director.h"
#include "engine/event/event_dispatcher.h"
#include "game/framework/sdk_manager.h"
#include "game/services/app_icon_helper.h"

void PromotionPanelView::enterAbove(int touchPriority) {
    dropListener(touchListener_);
    touchListener_ = makeTouchListener();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        touchListener_.get(), touchPriority);
    setName(name_);
    SDKManager::hideBanner();
    engine::Node::onEnter();
}

void PromotionPanelView::exitBelow() {
    // Renamed before the banner check, so that this panel no longer counts under its showing name.
    setName(removedName_);
    if (!AppIconHelper::isPromotionOpen(getParent())) SDKManager::showBanner();
    dropListener(touchListener_);
    engine::Node::onExit();
}
