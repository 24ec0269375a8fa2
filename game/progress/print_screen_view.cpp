/*
 * Shows a fresh capture in a frame and hands the save and e-mail buttons on to PrintScreenManager.
 * The run adds the UI before the photo and the button correction, because both look up children of
 * it. The effect layer is hidden shortly after the start and shown again on exit. The touch
 * listener lives from onEnter to onExit; a press notes the button and the release carries out its
 * action.
 */
#include "game/progress/print_screen_view.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/touch.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/framework/effect_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/ui_layer.h"
#include "game/progress/print_screen_manager.h"
#include "game/stage/effect_layer.h"
#include "game/stage/screen_metrics.h"

namespace {
constexpr const char* kLogTag = "PHOTO";
// Also the order in which a press tests the buttons: where two overlap, the earlier one wins.
const char* const kButtons[] = {PrintScreenView::kCloseName, PrintScreenView::kEmailName,
                                PrintScreenView::kPhotoName};
}  // namespace

PrintScreenView* PrintScreenView::create() {
    return engine::createAutoreleased<PrintScreenView>();
}

engine::Node* PrintScreenView::uiChild(const char* name) const {
    engine::Node* ui = getUINode();
    engine::Node* child = ui != nullptr ? ui->getChildByName(name) : nullptr;
    if (child == nullptr)
        engine::Log::warning(kLogTag, std::string(kUIFile) + ": no child named \"" + name + "\"");
    return child;
}

void PrintScreenView::onRun() {
    EffectManager::getInstance()->addPrintScreen();
    // The hiding waits for the delay, while the capture in addPhoto is taken at once during this
    // run.
    runAction(engine::Sequence::create(
        {engine::DelayTime::create(kHideEffectsSeconds),
         engine::CallFunc::create([] { EffectLayer::getInstance()->setVisible(false); })}));
    addBackdrop();
    engine::Node* ui = ReaderManager::getNodeFromStudio680_1024(kUIFile, ALIGN_CENTER, SCALE_STRETCH);
    if (ui == nullptr) return;
    addUINode(ui);
    addPhoto();
    keepButtonProportions();
}

void PrintScreenView::addBackdrop() {
    engine::Sprite* backdrop = engine::Sprite::create(kBackdropPicture);
    if (backdrop == nullptr) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    backdrop->setScale(ScreenMetrics::getScreenBigScale680_1024());
    backdrop->setPosition(window.width / 2, window.height / 2);
    addChild(backdrop);
}

void PrintScreenView::addPhoto() {
    engine::Node* frame = uiChild(kFrameName);
    engine::Node* area = uiChild(kPictureAreaName);
    // The capture is made before the checks, so a missing frame or area prevents only its display;
    // the manager still has the picture to save.
    engine::RenderTexture* photo = PrintScreenManager::getInstance()->printScreen();
    if (frame == nullptr || area == nullptr || photo == nullptr) return;
    // The one picture moves from the last popup's frame to this one.
    if (photo->getParent() != nullptr) photo->removeFromParentAndCleanup(false);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size shown = area->getContentSize();
    // Centred on the frame's middle rather than starting there.
    photo->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    photo->setPosition(frame->getContentSize().width / 2, frame->getContentSize().height / 2);
    // Fits the window-sized photo to the area as scaled, each axis on its own. An area 400 wide at
    // scale 1.5 in a window 1200 wide gives 600 / 1200 = 0.5.
    photo->setScale(shown.width * area->getScaleX() / window.width,
                    shown.height * area->getScaleY() / window.height);
    frame->addChild(photo);
}

// Undoes the uneven stretch for the buttons by shrinking the longer axis. With the UI at 1.5 by
// 1.0, a button gets an X scale of 0.67, so it appears at 1.0 both ways. The value replaces the
// button's own scale on that axis. It needs the UI node to be in place.
void PrintScreenView::keepButtonProportions() {
    const engine::Node* ui = getUINode();
    // Both scales serve as divisors below, so a zero in either leaves the buttons alone.
    if (ui->getScaleX() == 0 || ui->getScaleY() == 0) return;
    const bool widerThanTall = ui->getScaleX() > ui->getScaleY();
    for (const char* name : kButtons) {
        engine::Node* button = uiChild(name);
        if (button == nullptr) continue;
        if (widerThanTall) {
            button->setScaleX(ui->getScaleY() / ui->getScaleX());
        } else {
            button->setScaleY(ui->getScaleX() / ui->getScaleY());
        }
    }
}

void PrintScreenView::onEnter() {
    // Dropping any earlier listener first keeps a repeated entry from leaving two registered.
    dropListener(touchListener_);
    touchListener_ = makeTouchListener();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(
        touchListener_.get(), kTouchPriority);
    // Calls the plain node's version directly, past BaseView; the listener made above is the
    // popup's own.
    engine::Node::onEnter();
}

void PrintScreenView::onExit() {
    // Done on every exit, whether or not the delayed hiding has run yet.
    EffectLayer::getInstance()->setVisible(true);
    dropListener(touchListener_);
    engine::Node::onExit();
}

bool PrintScreenView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    setClickNode(nullptr);
    for (const char* name : kButtons) {
        engine::Node* ui = getUINode();
        // Looked up directly rather than through uiChild, which would log a warning for a missing
        // button at each press.
        engine::Node* button = ui != nullptr ? ui->getChildByName(name) : nullptr;
        if (getIsClickNode(button, touch->getLocation())) {
            setClickNode(button);
            break;
        }
    }
    return true;
}

void PrintScreenView::onTouchEnded(engine::Touch*, engine::Event*) {
    // Closing removes the popup while its listener still runs.
    engine::RefPtr<PrintScreenView> keep(this);
    const engine::Node* button = getClickNode();
    if (button == nullptr) return;
    // The name is copied, so it stays usable whatever happens to the button when the popup closes.
    const std::string name = button->getName();
    setClickNode(nullptr);
    if (name == kEmailName) {
        PrintScreenManager::getInstance()->sendEmailPrintScreen();
    } else if (name == kPhotoName) {
        PrintScreenManager::getInstance()->savePrintScreen();
    } else if (name == kCloseName) {
        // Only this button removes the popup; after a save or an e-mail request it stays open.
        UiLayer::getInstance()->removeHideBannerUI(this);
    }
}
