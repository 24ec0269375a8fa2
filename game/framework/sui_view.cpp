/*
 * Keeps a popup's touch listener registered from entering to leaving the scene, replacing any
 * listener left from an earlier entry.
 */
#include "game/framework/sui_view.h"

#include "engine/app/director.h"
#include "engine/event/event_dispatcher.h"

SUIView::~SUIView() = default;

void SUIView::onEnter() {
    dropListener(touchListener_);
    touchListener_ = makeTouchListener();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        touchListener_.get(), kTouchPriority);
    // Goes straight to Node, so BaseView's own entry code does not run.
    engine::Node::onEnter();
}

void SUIView::onExit() {
    dropListener(touchListener_);
    engine::Node::onExit();
}

void SUIView::clearEvent(bool off) {
    if (touchListener_) touchListener_->setEnabled(!off);
}
