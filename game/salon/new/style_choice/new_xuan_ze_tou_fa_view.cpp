/*
 * Lets the player tap one of the style buttons, which are the UI node's children whose tag lies
 * from kFirstStyle to kLastStyle. onRun clears the ticks and hides the next button, onTouchBegan
 * remembers the button under the finger as the click node, and onTouchEnded uses that node up to
 * move the tick and store the tag. The tag is the link between a button in the node file and the
 * stored style, so changing tags there changes what is stored.
 */
#include "game/salon/new/style_choice/new_xuan_ze_tou_fa_view.h"

#include <string>

#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "game/framework/button_layer.h"
#include "game/framework/data_manager.h"
#include "game/framework/effect_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/screen_manager.h"

namespace {
constexpr const char* kLogTag = "STYLECHOICE";

bool isStyleButton(const engine::Node* node) {
    return node->getTag() >= NewXuanZeTouFaView::kFirstStyle &&
           node->getTag() <= NewXuanZeTouFaView::kLastStyle;
}
}  // namespace

NewXuanZeTouFaView* NewXuanZeTouFaView::create() {
    return engine::createAutoreleased<NewXuanZeTouFaView>();
}

void NewXuanZeTouFaView::onRun() {
    loadScreenNodes(kBackgroundFile, kUIFile, ALIGN_CENTER, ScreenUI::Still);
    if (getUINode() != nullptr) {
        // Checks the layout against what the touch code relies on. A wrong tag or a missing tick
        // is only logged and the screen still runs, since showTick skips a node that has no tick.
        for (engine::Node* button : getUINode()->getChildren()) {
            if (!isStyleButton(button)) {
                engine::Log::warning(kLogTag, std::string(kUIFile) + ": \"" + button->getName() +
                                                  "\" has tag " + std::to_string(button->getTag()) +
                                                  ", no hairstyle; it is no button");
            } else if (button->getChildByName(kTickName) == nullptr) {
                engine::Log::warning(kLogTag, std::string(kUIFile) + ": style " +
                                                  std::to_string(button->getTag()) +
                                                  " has no tick \"duigou\"");
            }
            showTick(button, false);
        }
    }
    ButtonLayer::getInstance()->setNextVisible(false);
}

void NewXuanZeTouFaView::showTick(engine::Node* button, bool shown) {
    if (engine::Node* tick = button->getChildByName(kTickName)) tick->setVisible(shown);
}

bool NewXuanZeTouFaView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    if (getUINode() == nullptr) return false;
    for (engine::Node* button : getUINode()->getChildren()) {
        // A child that names no hairstyle is decoration, so screen 13 never gets a style it cannot make.
        if (isStyleButton(button) && getIsClickNode(button, touch->getLocation())) {
            setClickNode(button);
            return true;
        }
    }
    return false;
}

void NewXuanZeTouFaView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* button = getClickNode();
    // Cleared before any work, so a further touch end without a new claim finds null and changes
    // nothing.
    setClickNode(nullptr);
    if (button == nullptr) return;
    // onTouchBegan sets a click node only when there is a UI node, so none is tested for here.
    // Unticking all children first leaves at most one tick visible, also when the same button is
    // tapped again.
    for (engine::Node* other : getUINode()->getChildren()) showTick(other, false);
    showTick(button, true);
    EffectManager* effects = EffectManager::getInstance();
    if (engine::Node* tick = button->getChildByName(kTickName))
        effects->playToFlatToInit(tick, kTickScale, kTickScale);
    effects->addDressUpPar(button);
    effects->playToFlatToInit(button, 1, 1);
    DataManager::getInstance()->setSelectTouFa(button->getTag());
    ButtonLayer::getInstance()->setNextVisible(true);
}
