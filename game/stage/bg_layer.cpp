/*
 * Joins the bottom layer to BackKeyHandler: entering registers the listener, and each key release
 * is passed on.
 */
#include "game/stage/bg_layer.h"

#include "game/stage/back_key_handler.h"

void BgLayer::onEnter() {
    BackKeyHandler::listen(this, keyListener_);
    engine::Layer::onEnter();
}

void BgLayer::onKeyReleased(engine::KeyCode key, engine::Event*) {
    BackKeyHandler::onKeyReleased(key);
}
