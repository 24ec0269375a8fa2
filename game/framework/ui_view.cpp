/*
 * Ties the touch listener to the time a popup is on stage; both overrides call engine::Node
 * directly, so whatever BaseView does on entering or leaving is skipped.
 */
#include "game/framework/ui_view.h"

#include "engine/app/director.h"
#include "engine/event/event_dispatcher.h"

UIView::~UIView() = default;

void UIView::onEnter() {
    dropListener(touchListener_);
    touchListener_ = makeTouchListener();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        touchListener_.get(), kTouchPriority);
    engine::Node::onEnter();
}

void UIView::onExit() {
    dropListener(touchListener_);
    engine::Node::onExit();
}
