/*
 * Runs the lice close-up: a touch picks one louse, its release hides it, and the release that
 * hides the last one calls `onCleared_`. Visibility is the only record of progress, so no count
 * has to be kept in step with the node file.
 */
#include "game/salon/new/hair_care/new_hu_li_tou_fa_shi_zi_view.h"

#include <string>

#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "game/framework/effect_manager.h"
#include "game/framework/reader_manager.h"

namespace {
constexpr const char* kUIFile = "new_huli_shizi.csb";
constexpr const char* kLogTag = "HAIRCARE";
}  // namespace

NewHuLiTouFaShiZiView* NewHuLiTouFaShiZiView::create(Cleared onCleared) {
    return engine::createAutoreleased<NewHuLiTouFaShiZiView>(std::move(onCleared));
}

void NewHuLiTouFaShiZiView::onRun() {
    engine::Node* ui = ReaderManager::getActionNodeFromStudio(kUIFile, ALIGN_BOTTOM, SCALE_FIT, true);
    addUINode(ui);
    lice_ = ui != nullptr ? ui->getChildByName(kLiceName) : nullptr;
    if (lice_ == nullptr) engine::Log::warning(kLogTag, std::string(kUIFile) + ": no child named \"shizi\"");
}

bool NewHuLiTouFaShiZiView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Cleared first, so a touch that hits nothing leaves no louse from an earlier touch as the
    // click node.
    setClickNode(nullptr);
    if (lice_ == nullptr) return false;
    for (engine::Node* louse : lice_->getChildren()) {
        if (getIsClickNode(louse, touch->getLocation())) {
            setClickNode(louse);
            return true;
        }
    }
    return false;
}

void NewHuLiTouFaShiZiView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* louse = getClickNode();
    setClickNode(nullptr);
    if (louse == nullptr || !louse->isVisible()) return;
    louse->setVisible(false);
    EffectManager::getInstance()->addDressUpPar(louse);
    // The tapped louse is already hidden here, so a visible one means the close-up is not yet
    // clear.
    for (engine::Node* other : lice_->getChildren()) {
        if (other->isVisible()) return;
    }
    if (onCleared_) onCleared_(this);
}
