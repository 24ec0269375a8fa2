/*
 * Runs the language picker as a popup over a dimmed background. onTouchBegan remembers the close
 * button or the language pressed, and onTouchEnded closes the popup or applies that language and
 * changes scene. The effect layer is hidden in onEnter and shown again in onExit.
 */
#include "game/framework/language_view.h"

#include <string>

#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "game/framework/language_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/screen_manager.h"
#include "game/framework/sound_manager.h"
#include "game/stage/effect_layer.h"
#include "game/stage/screen_metrics.h"

LanguageView* LanguageView::create() {
    return engine::createAutoreleased<LanguageView>();
}

void LanguageView::onRun() {
    addGrayLayer();
    engine::Node* node = ReaderManager::getNodeFromStudio(
        kNodeFile, ALIGN_CENTER, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    if (node == nullptr) return;
    setUINode(node);
    addChild(node);
    if (node->getChildByName(kCloseName) == nullptr) {
        engine::Log::warning("LANGUAGE",
                             std::string("[") + kNodeFile + "]: no child named \"" + kCloseName + "\"");
    }
}

void LanguageView::onEnter() {
    EffectLayer::getInstance()->setVisible(false);
    UIView::onEnter();
}

void LanguageView::onExit() {
    EffectLayer::getInstance()->setVisible(true);
    UIView::onExit();
}

bool LanguageView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    engine::Node* ui = getUINode();
    // Without a panel the touch is still claimed, so it does not pass to what lies beneath.
    if (ui == nullptr) return true;
    const engine::Vec2 point = touch->getLocation();
    engine::Node* close = ui->getChildByName(kCloseName);
    if (getIsClickNode(close, point)) {
        setClickNode(close);
        return true;
    }
    for (engine::Node* child : ui->getChildren()) {
        // The language nodes share one name and are told apart by their tags, read in
        // onTouchEnded.
        if (child->getName() == kLanguageName && getIsClickNode(child, point)) {
            setClickNode(child);
            break;
        }
    }
    return true;
}

void LanguageView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* clicked = getClickNode();
    if (clicked == nullptr) return;
    if (clicked->getName() == kCloseName) {
        // Leaving the parent may release this view, so nothing of it is used afterwards.
        removeFromParent();
        return;
    }
    SoundManager::getInstance()->onPlayEffect(kTapSound);
    // Applied before the scene change, so the new scene starts with the new language's texts.
    LanguageManager::getInstance()->setCurrentLanguage(clicked->getTag());
    ScreenManager::getInstance()->changeScene(SCENE_HOME, true);
}
