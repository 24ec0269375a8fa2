/*
 * Shows the current language's bubble pulsing and opens the language picker when it is tapped.
 * onRun loads the panel and addAction picks the bubble by its tag. A tap takes two steps:
 * onTouchBegan remembers the bubble under the finger, and onTouchEnded acts on it only if the
 * finger is still there.
 */
#include "game/framework/language_pao_pao_view.h"

#include "engine/action/ease_curve.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "game/framework/language_manager.h"
#include "game/framework/language_view.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sound_manager.h"
#include "game/framework/ui_layer.h"
#include "game/stage/screen_metrics.h"

LanguagePaoPaoView* LanguagePaoPaoView::create() {
    return engine::createAutoreleased<LanguagePaoPaoView>();
}

void LanguagePaoPaoView::onRun() {
    engine::Node* node = ReaderManager::getNodeFromStudio(
        kNodeFile, ALIGN_BOTTOM_RIGHT, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    if (node == nullptr) return;
    // Must come before addAction, which reaches the bubbles through the UI node.
    setUINode(node);
    addChild(node);
    addAction();
}

engine::Node* LanguagePaoPaoView::getBubbles() const {
    engine::Node* ui = getUINode();
    engine::Node* bubbles = ui != nullptr ? ui->getChildByName(kBubblesName) : nullptr;
    // Warns only when the panel is there but lacks the child; without a panel the result is a
    // quiet null.
    if (ui != nullptr && bubbles == nullptr) {
        engine::Log::warning("LANGUAGE",
                             std::string("[") + kNodeFile + "]: no child named \"" + kBubblesName + "\"");
    }
    return bubbles;
}

void LanguagePaoPaoView::addAction() {
    engine::Node* bubbles = getBubbles();
    if (bubbles == nullptr) return;
    const int current = LanguageManager::getInstance()->getCurrentLanguage();
    for (engine::Node* bubble : bubbles->getChildren()) {
        bubble->setVisible(false);
        // A bubble's tag is the LANGUAGE_TYPE value it stands for, so a language without a bubble
        // leaves them all hidden.
        if (bubble->getTag() != current) continue;
        bubble->setVisible(true);
        // ScaleTo takes absolute targets, so the bubble's own scale is read first and serves as
        // the end of each pulse. A scale of 0.8 goes to 0.88 and back to 0.8 in 0.6 s.
        const float scaleX = bubble->getScaleX();
        const float scaleY = bubble->getScaleY();
        bubble->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::EaseBackOut::create(
                engine::ScaleTo::create(kPulseHalfSeconds, scaleX * kPulseScale, scaleY * kPulseScale)),
            engine::EaseBackOut::create(engine::ScaleTo::create(kPulseHalfSeconds, scaleX, scaleY)),
        })));
    }
}

bool LanguagePaoPaoView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    engine::Node* bubbles = getBubbles();
    if (bubbles == nullptr) return false;
    for (engine::Node* bubble : bubbles->getChildren()) {
        if (getIsClickNode(bubble, touch->getLocation())) {
            setClickNode(bubble);
            return true;
        }
    }
    return false;
}

void LanguagePaoPaoView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    engine::Node* bubble = getClickNode();
    if (bubble == nullptr || !getIsClickNode(bubble, touch->getLocation())) return;
    SoundManager::getInstance()->onPlayEffect(kTapSound);
    UiLayer::getInstance()->addChild(LanguageView::create());
}
