/*
 * Keeps one child on record as the current view and hands back-key work to BackKeyHandler. The
 * record, uiNode_, is a bare pointer that does not keep the view alive, so both removal paths
 * clear it.
 */
#include "game/stage/main_layer.h"

#include "game/stage/back_key_handler.h"

void MainLayer::onEnter() {
    BackKeyHandler::listen(this, keyListener_);
    engine::Layer::onEnter();
}

void MainLayer::onKeyReleased(engine::KeyCode key, engine::Event*) {
    BackKeyHandler::onKeyReleased(key);
}

engine::Node* MainLayer::getUINode() const {
    return uiNode_;
}

void MainLayer::setUINode(engine::Node* view) {
    uiNode_ = view;
}

void MainLayer::addUINode(engine::Node* view) {
    if (view == nullptr) return;
    addChild(view);
    // Recorded after addChild and only if the view really became a child here, which keeps uiNode_
    // a child or null.
    if (view->getParent() == this) setUINode(view);
}

float MainLayer::getBannerReserve() const {
    return bannerReserve_;
}

void MainLayer::setBannerReserve(float pixels) {
    bannerReserve_ = pixels;
}

void MainLayer::removeChild(engine::Node* child, bool cleanup) {
    if (child != nullptr && child == uiNode_) setUINode(nullptr);
    engine::Layer::removeChild(child, cleanup);
}

void MainLayer::removeAllChildrenWithCleanup(bool cleanup) {
    setUINode(nullptr);
    engine::Layer::removeAllChildrenWithCleanup(cleanup);
}
