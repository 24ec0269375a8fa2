#include "game/stage/bg_layer.h"

#include "game/stage/back_key_handler.h"

namespace {
engine::RefPtr<BgLayer>& held() {
    static engine::RefPtr<BgLayer> instance;
    return instance;
}
}  // namespace

BgLayer* BgLayer::getInstance() {
    if (!held()) held() = engine::createAutoreleased<BgLayer>();
    return held().get();
}

void BgLayer::reset() {
    if (held()) held()->removeFromParent();
    held().reset();
}

void BgLayer::onEnter() {
    BackKeyHandler::listen(this, keyListener_);
    engine::Layer::onEnter();
}

void BgLayer::onKeyReleased(engine::KeyCode key, engine::Event*) {
    BackKeyHandler::onKeyReleased(key);
}
