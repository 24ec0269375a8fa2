/*
 * Shows a consent dialog that ignores touches until its pop-in ends, then acts as soon as a touch
 * begins on one of its three targets. onRun finds the nodes and starts the animation that sets
 * touchEnabled; onAgree clears it again, stores the consent, runs the installed handler and chains
 * the way to the logo screen. The handler is one static shared by all dialogs, so setOnAgreed has
 * to be called before the player agrees.
 */
#include "game/services/yin_si_view.h"

#include "engine/action/action_ease.h"
#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/fade_to.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "engine/io/user_default.h"
#include "game/framework/button_layer.h"
#include "game/framework/reader_manager.h"
#include "game/framework/screen_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/framework/sound_manager.h"
#include "game/services/yin_si_zheng_ce_kuang_view.h"

namespace {

const std::string kLog = "YINSI";

// Accepts a null parent, so a missing "di" leaves the three nodes under it null as well, with a
// warning for each.
engine::Node* childNamed(engine::Node* parent, const char* name) {
    engine::Node* child = parent != nullptr ? parent->getChildByName(name) : nullptr;
    if (child == nullptr)
        engine::Log::warning(kLog, std::string("[") + YinSiView::kDialogFile + "]: no \"" + name + "\"");
    return child;
}

// Built on first use, so a handler can be installed before any dialog exists.
std::function<void()>& agreedHandler() {
    static std::function<void()> onAgreed;
    return onAgreed;
}

}  // namespace

void YinSiView::setOnAgreed(std::function<void()> onAgreed) {
    agreedHandler() = std::move(onAgreed);
}

YinSiView* YinSiView::create() {
    return engine::createAutoreleased<YinSiView>();
}

void YinSiView::onRun() {
    addGrayLayer();
    SoundManager::getInstance()->onPlayEffect(kOpenSound);
    engine::Node* ui = ReaderManager::getNodeFromStudio680_1024(kDialogFile, ALIGN_CENTER, SCALE_FIT);
    addUINode(ui);
    di_ = childNamed(ui, "di");
    agree_ = childNamed(di_, "agree");
    disagree_ = childNamed(di_, "disagree");
    link_ = childNamed(di_, "yinsi_lianjie");
    if (di_ != nullptr) {
        const engine::Size window = engine::Director::getInstance()->getWinSize();
        // The window's centre is converted because a position counts in the parent's space, which
        // the layout may have moved or scaled.
        di_->setPosition(
            di_->getParent()->convertToNodeSpace(engine::Vec2(window.width / 2, window.height / 2)));
        di_->setScale(0);
        di_->runAction(engine::Sequence::create({
            engine::EaseBackOut::create(engine::ScaleTo::create(kPopSeconds, 1)),
            engine::CallFunc::create([this] { touchEnabled = true; }),
        }));
    }
    ButtonLayer::getInstance()->setVisible(false);
}

bool YinSiView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Claimed but ignored during both pops, so a second tap on "agree" cannot run onAgree again.
    if (!touchEnabled) return true;
    const engine::Vec2 point = touch->getLocation();
    if (getIsClickNode(agree_, point)) {
        onAgree();
    } else if (getIsClickNode(disagree_, point)) {
        SDKManager::onExit();
    } else if (getIsClickNode(link_, point)) {
        YinSiZhengCeKuangView::onYinSiZhengCe();
    }
    return true;
}

void YinSiView::onAgree() {
    touchEnabled = false;
    engine::UserDefault::getInstance().setBoolForKey(kPrivacyAgreedKey, true);
    // Tested first because calling an empty std::function throws; by now the flag is set, so the
    // handler can rely on it.
    if (agreedHandler()) agreedHandler()();
    SoundManager::getInstance()->onPlayEffect(kAgreeSound);
    if (engine::Node* gray = getChildByName(kGrayLayerName))
        gray->runAction(engine::FadeTo::create(kPopSeconds, 0));
    // The steps run in turn: 0.5 s of shrinking, the splash request, a 0.2 s pause, then the logo
    // screen, about 0.7 s after the touch.
    di_->runAction(engine::Sequence::create({
        engine::EaseBackIn::create(engine::ScaleTo::create(kPopSeconds, 0)),
        engine::CallFunc::create([] { SDKManager::showSplash(); }),
        engine::DelayTime::create(kSplashWaitSeconds),
        engine::CallFunc::create([] {
            ButtonLayer::getInstance()->setVisible(false);
            ScreenManager::getInstance()->changeScene(SCENE_LOGO, false);
        }),
    }));
}
