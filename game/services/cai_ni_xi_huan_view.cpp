/*
 * Fills the popup's frames as a chain: onRun pauses the main layer and waits for the hot list,
 * getHttp then fills the bag of indices, and from there addIcon and showEntry call each other, one
 * frame at a time. A frame must get its icon or run out of waiting time before the next one
 * starts. The bag, the retries and shown_ all hold indices into the hot list rather than copies,
 * so the list must keep its order while the popup is open. The pause made in onRun is lifted by
 * the closing sequence, not by onExit.
 */
#include "game/services/cai_ni_xi_huan_view.h"

#include "engine/action/action_ease.h"
#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/move_to.h"
#include "engine/action/remove_self.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/event/touch.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/services/app_icon_helper.h"
#include "game/services/app_view.h"
#include "game/stage/back_key_handler.h"
#include "game/stage/main_layer.h"
#include "game/web/app_manager.h"

namespace {

const std::vector<APP_TYPE>& hotList() {
    return AppManager::getInstance()->huobaoApps;
}

// A node's position is relative to its parent, so the parent does the conversion; a node without a
// parent is taken to be in world space already.
engine::Vec2 worldPositionOf(const engine::Node* node) {
    const engine::Node* parent = node->getParent();
    return parent != nullptr ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

// Only differences between two readings matter here: showEntry compares one with
// kIconGiveUpSeconds.
double now() {
    return engine::Director::getInstance()->getTotalTime();
}

}  // namespace

CaiNiXiHuanView* CaiNiXiHuanView::create() {
    return engine::createAutoreleased<CaiNiXiHuanView>();
}

void CaiNiXiHuanView::game_pause(engine::Node* node) {
    if (node != nullptr) node->pauseRecursively();
}

void CaiNiXiHuanView::game_resume(engine::Node* node) {
    if (node != nullptr) node->resumeRecursively();
}

void CaiNiXiHuanView::onEnter() {
    setName(kName);
    SDKManager::hideBanner();
    BaseView::onEnter();
}

// The siblings are searched by name, so this depends on those panels being added to the same
// parent as the popup. With no parent, nothing counts as beside it and the banner comes back.
void CaiNiXiHuanView::onExit() {
    const engine::Node* parent = getParent();
    const bool panelBeside =
        parent != nullptr && (parent->getChildByName(AppView::kName) != nullptr ||
                              parent->getChildByName(BackKeyHandler::kExitDialogName) != nullptr);
    if (!panelBeside) SDKManager::showBanner();
    BaseView::onExit();
}

// Null when the UI is not loaded, "bg" is absent or the child is, so callers have to expect null.
engine::Node* CaiNiXiHuanView::bgChild(const char* name) const {
    engine::Node* bg = getUINode() != nullptr ? getUINode()->getChildByName("bg") : nullptr;
    return bg != nullptr ? bg->getChildByName(name) : nullptr;
}

engine::Node* CaiNiXiHuanView::frames() const {
    return bgChild("kuang_root");
}

void CaiNiXiHuanView::onRun() {
    game_pause(MainLayer::getInstance()->getUINode());
    addGrayLayer();
    engine::Node* ui = ReaderManager::getNodeFromStudio680_1024(kPopupFile, ALIGN_CENTER, SCALE_FIT);
    addUINode(ui);
    engine::Node* bg = AppIconHelper::childOf(ui, "bg", kPopupFile);
    engine::Node* holder = AppIconHelper::childOf(bg, "kuang_root", kPopupFile);
    AppIconHelper::childOf(bg, "btn_more", kPopupFile);
    AppIconHelper::childOf(bg, "btn_close", kPopupFile);
    // The spinner starts over the first frame's "kuang", or over the frame itself without one. A
    // popup with no frames never gets a spinner, which is why each later use of spinner_ checks
    // for null.
    if (holder != nullptr && !holder->getChildren().empty()) {
        engine::Node* first = holder->getChildren().front();
        engine::Node* kuang = first->getChildByName("kuang");
        spinner_ = AppIconHelper::addSpinner(
            ui, ui->convertToNodeSpace(worldPositionOf(kuang != nullptr ? kuang : first)));
        if (spinner_ != nullptr) spinner_->setOpacity(AppIconHelper::kSpinnerOpacity);
        // Frames are shown again one by one as they are filled, so with 3 apps and 6 frames the
        // last 3 stay hidden.
        for (engine::Node* frame : holder->getChildren()) frame->setVisible(false);
    }

    // A list that is already in is used at once; otherwise getHttp is tried every 0.1 s until it
    // finds the flag set.
    if (AppManager::getInstance()->isHuoBao) {
        getHttp();
    } else {
        AppIconHelper::startPoll(this, kPollTag, kPollSeconds, [this] { getHttp(); });
    }

    AppIconHelper::slideInFromLeft(this, kSlideSeconds);
}

void CaiNiXiHuanView::getHttp() {
    if (!AppManager::getInstance()->isHuoBao) return;
    // The poll has to stop here: another tick would refill the bag and start a second chain, which
    // could show an app twice.
    stopActionByTag(kPollTag);
    indexBag = AppIconHelper::fullBag(hotList().size());
    addIcon();
}

// Takes the next free frame, or ends the chain once frames or list entries run out. With 6 frames
// and 4 entries, slots 0 to 3 are filled and the call with slotIndex 4 only hides the spinner.
void CaiNiXiHuanView::addIcon() {
    engine::Node* holder = frames();
    const int i = slotIndex;
    if (holder == nullptr || i >= static_cast<int>(holder->getChildrenCount()) ||
        static_cast<int>(hotList().size()) <= i) {
        if (spinner_ != nullptr) spinner_->setVisible(false);
        return;
    }
    // Advanced before the entry is shown, because showEntry may call addIcon() again before this
    // call returns.
    slotIndex = i + 1;
    currentIndex = getSuiJiShu();
    // -1 means an empty bag and must not go further: cast to std::size_t it would become a huge
    // index.
    if (currentIndex == -1) return;
    addIcon(holder->getChildren()[static_cast<std::size_t>(i)], currentIndex);
}

// The frame is recorded in shown_ before showEntry runs, since showEntry may go straight on to the
// following frames.
void CaiNiXiHuanView::addIcon(engine::Node* frame, int entry) {
    const APP_TYPE& app = hotList()[static_cast<std::size_t>(entry)];
    frame->setVisible(true);
    frame->setColor(engine::Color3B::white());
    AppIconHelper::showName(dynamic_cast<engine::Label*>(frame->getChildByName("name")),
                            AppIconHelper::cutName(app.app_name, kNameBytes),
                            AppIconHelper::nameWidthOf(frame));
    frame->setName(app.app_name);
    // The frame shows its app's name from now on, so a tap opens the app before its icon is in.
    shown_.emplace_back(frame, entry);
    showEntry(frame, entry, now());
}

// Calls itself every 0.01 s until the icon is in or the time is up. askedAtSeconds is handed on
// unchanged, so the limit counts from the first try: asked at 12.0, it gives up at 17.0 and moves
// on with the name alone.
void CaiNiXiHuanView::showEntry(engine::Node* frame, int entry, double askedAtSeconds) {
    const APP_TYPE& app = hotList()[static_cast<std::size_t>(entry)];
    engine::Node* kuang = frame->getChildByName("kuang");
    if (!app.image && now() - askedAtSeconds < kIconGiveUpSeconds) {
        if (spinner_ != nullptr && kuang != nullptr) {
            // The frame and the spinner have different parents, so the position goes through world
            // space.
            spinner_->setPosition(spinner_->getParent()->convertToNodeSpace(worldPositionOf(kuang)));
            spinner_->setVisible(true);
        }
        AppManager::getInstance()->addPngHttp3(entry);
        // A delayed action rather than a loop, so the game keeps running while the icon is
        // awaited.
        runAction(engine::Sequence::create({engine::DelayTime::create(kIconRetrySeconds),
                                            engine::CallFunc::create([this, frame, entry, askedAtSeconds] {
                                                showEntry(frame, entry, askedAtSeconds);
                                            })}));
        return;
    }
    if (spinner_ != nullptr) spinner_->setVisible(false);
    if (app.image && kuang != nullptr) AppIconHelper::addIcon(kuang, *app.image);
    // Continues the chain. When the icons are already loaded, all frames are filled within nested
    // calls, no deeper than the number of frames.
    addIcon();
}

int CaiNiXiHuanView::getSuiJiShu() {
    return AppIconHelper::drawFromBag(indexBag);
}

// Frames are tested before the buttons, so a frame wins where they overlap. A touch that hits
// nothing is still claimed, with the click node cleared so that its release does nothing.
bool CaiNiXiHuanView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    if (!touchEnabled) return false;
    setClickNode(nullptr);
    const engine::Vec2 point = touch->getLocation();
    if (engine::Node* holder = frames()) {
        for (engine::Node* frame : holder->getChildren()) {
            if (!getIsClickNode(frame, point)) continue;
            setClickNode(frame);
            return true;
        }
    }
    for (const char* button : {"btn_more", "btn_close"}) {
        engine::Node* node = bgChild(button);
        if (!getIsClickNode(node, point)) continue;
        setClickNode(node);
        break;
    }
    return true;
}

void CaiNiXiHuanView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* click = getClickNode();
    if (click == nullptr) return;
    // Matched by node and not by name, because addIcon renamed the frame after its app.
    for (const auto& [frame, entry] : shown_) {
        if (frame != click) continue;
        const APP_TYPE& app = hotList()[static_cast<std::size_t>(entry)];
        SDKManager::onApp(app.app_link, app.is_recommend);
        return;
    }
    // A frame that is not in shown_ has no app yet; leaving here also keeps its name from being
    // compared with the button names.
    if (click->getParent() == frames()) return;
    if (click->getName() == "btn_close") {
        onClose();
    } else if (click->getName() == "btn_more") {
        if (engine::Scene* scene = engine::Director::getInstance()->getRunningScene()) {
            scene->addChild(AppView::create());
        }
    }
}

// Touches are switched off first, so a second tap during the 0.5 s slide cannot start another
// closing sequence. The popup moves right by one window width, then the main layer resumes, and
// RemoveSelf comes last because no step may rely on the popup after it.
void CaiNiXiHuanView::onClose() {
    touchEnabled = false;
    const float width = engine::Director::getInstance()->getWinSize().width;
    runAction(engine::Sequence::create({
        engine::EaseBackIn::create(engine::MoveTo::create(kSlideSeconds, engine::Vec2(width, 0))),
        engine::CallFunc::create([] { game_resume(MainLayer::getInstance()->getUINode()); }),
        engine::RemoveSelf::create(),
    }));
}
