/*
 * Shows the rating card and turns its three buttons into two outcomes. "quxiao" and "close" remove
 * the prompt at once, while "queren" goes through SDKManager::onCommon and stores the rated flag
 * and removes the prompt only in its callback. The prompt can thus still be open, or already be
 * gone, when that callback runs, and the code handles both.
 */
#include "game/services/ping_fen_view.h"

#include <string>

#include "engine/app/director.h"
#include "engine/base/ref_ptr.h"
#include "engine/event/touch.h"
#include "engine/io/user_default.h"
#include "engine/nodefile/node_file_reader.h"
#include "engine/scene/sprite.h"
#include "game/framework/effect_manager.h"
#include "game/framework/language_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/framework/ui_layer.h"
#include "game/services/app_icon_helper.h"
#include "game/services/ping_fen_manager.h"
#include "game/stage/screen_metrics.h"

namespace {

// The card's parts that carry words, in the order of their English pictures.
const char* const kWordedParts[] = {"biaoti", "neirong", "queren", "quxiao"};
const char* const kButtons[] = {"queren", "quxiao", "close"};

}  // namespace

PingFenView* PingFenView::create() {
    return engine::createAutoreleased<PingFenView>();
}

engine::Node* PingFenView::card() const {
    return getUINode() != nullptr ? getUINode()->getChildByName("bg") : nullptr;
}

void PingFenView::onRun() {
    addGrayLayer();
    engine::Node* ui = engine::NodeFileReader::createNode(kPromptFile);
    if (ui == nullptr) return;
    ui->setScale(ScreenMetrics::getScreenSmallScale680_1024());
    addUINode(ui);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    // The window's centre, (320, 480) for a window of 640 by 960, is converted into this view's
    // space, so the card is centred even if the view itself is not at the origin.
    ui->setPosition(convertToNodeSpace(engine::Vec2(window.width / 2, window.height / 2)));
    engine::Node* bg = AppIconHelper::childOf(ui, "bg", kPromptFile);
    if (LanguageManager::getInstance()->getCurrentLanguage() == LANGUAGE_CHINESE) return;
    int n = 1;
    for (const char* part : kWordedParts) {
        if (auto* sprite = dynamic_cast<engine::Sprite*>(AppIconHelper::childOf(bg, part, kPromptFile))) {
            sprite->setTexture(kEnglishPictureStem + std::to_string(n) + ".png");
        }
        // Counted for a missing part too, so that the pictures stay matched: "queren" gets number
        // 3 even if "neirong" is not found.
        ++n;
    }
}

// Claimed even when no button is hit, with the click node left null so that the release does
// nothing.
bool PingFenView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    for (const char* name : kButtons) {
        engine::Node* button = card() != nullptr ? card()->getChildByName(name) : nullptr;
        if (!getIsClickNode(button, touch->getLocation())) continue;
        setClickNode(button);
        break;
    }
    return true;
}

void PingFenView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* button = getClickNode();
    if (button == nullptr) return;
    EffectManager::getInstance()->playToFlatToInit(button, 1, 1);
    // Every button but "queren" closes the prompt without storing anything, so the rated flag
    // stays as it was.
    if (button->getName() != "queren") {
        UiLayer::getInstance()->removeSUINode(this, ADD_UI_WHOLE, nullptr);
        return;
    }
    // Rated only once a grown-up has passed the check; a check closed unanswered leaves the prompt open.
    engine::RefPtr<PingFenView> prompt(this);
    SDKManager::onCommon([prompt] {
        engine::UserDefault::getInstance().setBoolForKey(PingFenManager::kRatedKey, true);
        // Without a parent the prompt is already off the layer and must not be removed again; the
        // flag is stored in either case.
        if (prompt->getParent() != nullptr)
            UiLayer::getInstance()->removeSUINode(prompt.get(), ADD_UI_WHOLE, nullptr);
    });
}
