/*
 * Routes key events from a layer to its own handlers and turns a release of the back key into an
 * exit dialog on the running scene. The dialog's maker is installed from outside and kept here,
 * shared by all layers that listen.
 */
#include "game/stage/back_key_handler.h"

#include "engine/app/director.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/layer.h"
#include "engine/scene/scene.h"

namespace {
std::function<engine::Node*()>& exitDialog() {
    // A local static exists from its first use, so the maker can be installed at any point of
    // start-up.
    static std::function<engine::Node*()> makeDialog;
    return makeDialog;
}
}  // namespace

void BackKeyHandler::setExitDialog(std::function<engine::Node*()> makeDialog) {
    exitDialog() = std::move(makeDialog);
}

void BackKeyHandler::listen(engine::Layer* layer, engine::RefPtr<engine::EventListenerKeyboard>& listener) {
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    // Entering again would otherwise leave two listeners, and one release would reach the layer
    // twice.
    if (listener) dispatcher->removeEventListener(listener.get());
    listener = engine::EventListenerKeyboard::create();
    listener->onKeyPressed = [layer](engine::KeyCode key, engine::Event* event) {
        layer->onKeyPressed(key, event);
    };
    listener->onKeyReleased = [layer](engine::KeyCode key, engine::Event* event) {
        layer->onKeyReleased(key, event);
    };
    dispatcher->addEventListenerWithSceneGraphPriority(listener.get(), layer);
}

void BackKeyHandler::onKeyReleased(engine::KeyCode key) {
    if (key != engine::KeyCode::Back) return;
    engine::Scene* scene = engine::Director::getInstance()->getRunningScene();
    if (scene == nullptr || scene->getChildByName(kExitDialogName) != nullptr) return;
    // Calling an empty std::function throws, hence the test first.
    engine::Node* dialog = exitDialog() ? exitDialog()() : nullptr;
    if (dialog == nullptr) return;
    // The name is what the check above finds: the first layer's call adds the dialog, and the
    // second layer's call for the same release returns early.
    dialog->setName(kExitDialogName);
    scene->addChild(dialog);
}
