/*
 * Loads a node file chosen by the subclass, shows one of the looks it holds and opens the policy
 * viewer on a completed tap. The same visibility that addAction sets decides in onTouchBegan which
 * look can be hit.
 */
#include "game/services/policy_button_view.h"

#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sound_manager.h"
#include "game/services/yin_si_zheng_ce_kuang_view.h"

// The three values are fixed here and first used in onRun, so a subclass has to pass them to the
// constructor.
PolicyButtonView::PolicyButtonView(std::string file, int align, int scale)
    : file_(std::move(file)), align_(align), scale_(scale) {}

void PolicyButtonView::onRun() {
    engine::Node* ui = ReaderManager::getNodeFromStudio680_1024(file_, align_, scale_);
    addUINode(ui);
    addAction();
}

engine::Node* PolicyButtonView::looks() const {
    return getUIChild(kLooksName);
}

void PolicyButtonView::addAction() {
    engine::Node* holder = looks();
    if (holder == nullptr) {
        engine::Log::warning("YINSI", "[" + file_ + "]: no \"" + kLooksName + "\"");
        return;
    }
    // Every child is set, so looks the file left visible are hidden unless their tag is 1.
    for (engine::Node* look : holder->getChildren()) look->setVisible(look->getTag() == kShownTag);
}

bool PolicyButtonView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    engine::Node* holder = looks();
    if (holder == nullptr) return false;
    for (engine::Node* look : holder->getChildren()) {
        // Hidden looks are skipped, as they may lie in the same place as the shown one.
        if (look->isVisible() && getIsClickNode(look, touch->getLocation())) {
            setClickNode(look);
            return true;
        }
    }
    return false;
}

void PolicyButtonView::onTouchEnded(engine::Touch* touch, engine::Event*) {
    // Sliding off the look before lifting the finger cancels the tap.
    if (!getIsClickNode(getClickNode(), touch->getLocation())) return;
    SoundManager::getInstance()->onPlayEffect(kPressSound);
    YinSiZhengCeKuangView::onYinSiZhengCe();
}
