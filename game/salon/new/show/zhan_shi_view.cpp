/*
 * Builds the closing show and lets taps turn the customer round. onRun caches the nodes, hangs the
 * hair snapshot hidden, paints both characters and starts their slides and a delayed popup. A tap
 * is then split in two: onTouchBegan records the customer hit as the click node, and onTouchEnded
 * flips the snapshot's visibility and sets the customers' opacity to match.
 */
#include "game/salon/new/show/zhan_shi_view.h"

#include <string>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/move_to.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "engine/scene/render_texture.h"
#include "game/framework/data_manager.h"
#include "game/framework/head_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/shown_customer.h"
#include "game/framework/sound_manager.h"
#include "game/framework/ui_layer.h"
#include "game/services/cai_ni_xi_huan_view.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kLogTag = "ZHANSHI";

}  // namespace

ZhanShiView* ZhanShiView::create() {
    return engine::createAutoreleased<ZhanShiView>();
}

void ZhanShiView::onRun() {
    loadScreenNodes(kBackgroundFile, kUIFile, ALIGN_BOTTOM, ScreenUI::Still);
    stylist_ = getLoggedUIChild(kStylistName);
    customers_ = getLoggedUIChild(kCustomersName);
    for (int i = 0; i < 2; ++i) {
        const char* name = i == 0 ? kFirstCustomerName : kSecondCustomerName;
        // Stays null when the node is missing, so later uses have to allow for that.
        customer_[i] = customers_ != nullptr ? customers_->getChildByName(name) : nullptr;
        if (customers_ != nullptr && customer_[i] == nullptr)
            engine::Log::warning(kLogTag, std::string(kUIFile) + ": \"guke\" has no \"" + name + "\"");
    }
    // Needs the UI node loaded above. Until it has run, getSnapshot gives null, so hiding the
    // snapshot has to follow it; hidden means the show opens on her front.
    addSaveTouFa();
    if (engine::Node* snapshot = getSnapshot()) snapshot->setVisible(false);
    addLiFaShiTouFa(false);
    addLiFaShiErHuan(false);
    addLiFaShiXiangLian(false);
    addLiFaShiLianYiQun(false);
    addLiFaShiShouChi(false);
    SoundManager::getInstance()->onPlayEffect(kCheerSound);
    addGuKe();
    addAction();
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kPopupDelaySeconds),
        engine::CallFunc::create([] { UiLayer::getInstance()->addChild(CaiNiXiHuanView::create()); }),
    }));
}

// The play data can hold a snapshot that hangs in another tree or in none, so the parent is
// checked before this screen shows or hides it.
engine::Node* ZhanShiView::getSnapshot() const {
    engine::Node* snapshot = DataManager::getInstance()->getSaveTouFa();
    return snapshot != nullptr && customers_ != nullptr && snapshot->getParent() == customers_ ? snapshot
                                                                                               : nullptr;
}

void ZhanShiView::addGuKe() {
    // Visibility is settled first, because the three slot painters below find their customer by
    // it.
    ShownCustomer::showChosen(customer_[0], customer_[1]);
    addGuKeErHuan(false);
    addGuKeXiangLian(false);
    addGuKeTieTu(false);
    showFrontHair(customer_[0], customer_[1]);
}

void ZhanShiView::addAction() {
    if (stylist_ != nullptr) {
        // The designed place is read before the node is moved, as it is the slide's target. From x
        // 300 she starts at -300.
        const engine::Vec2 place = stylist_->getPosition();
        stylist_->setPositionX(-place.x);
        stylist_->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kSlideSeconds, place)));
    }
    if (customers_ == nullptr) return;
    const engine::Vec2 place = customers_->getPosition();
    // With a place at x 600 she starts at 1280, and she waits there until the delay has passed.
    customers_->setPositionX(place.x + kCustomerOffsetX);
    engine::Node* first = customer_[0];
    // The hand comes last in the sequence, 2 s after the start: 1 s of waiting and 1 s of sliding.
    customers_->runAction(engine::Sequence::create({
        engine::DelayTime::create(kCustomerDelaySeconds),
        engine::EaseBackOut::create(engine::MoveTo::create(kSlideSeconds, place)),
        engine::CallFunc::create([first] {
            if (first != nullptr) HeadManager::getInstance()->addClickHead(first, HEAD_AT_POSITION);
        }),
    }));
}

bool ZhanShiView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // Forgets the previous tap, so a touch that misses both customers leaves no click node behind.
    setClickNode(nullptr);
    const engine::Vec2 location = touch->getLocation();
    for (engine::Node* customer : customer_) {
        if (!getIsClickNode(customer, location)) continue;
        HeadManager::getInstance()->removeClickHead();
        // The customer marks the tap: the click node is held, and the view holding itself would never go.
        setClickNode(customer);
        return true;
    }
    return false;
}

void ZhanShiView::onTouchEnded(engine::Touch*, engine::Event*) {
    engine::Node* snapshot = getSnapshot();
    // Without a snapshot there is no back to show, so the tap changes nothing here.
    if (getClickNode() == nullptr || snapshot == nullptr) return;
    // The snapshot's visibility is the one record of which side shows; the opacities are derived
    // from it.
    const bool showBack = !snapshot->isVisible();
    snapshot->setVisible(showBack);
    for (engine::Node* customer : customer_) {
        // Opacity changes instead of visibility, so the flag that tells which customer is shown
        // stays as addGuKe set it. Both customers get the value, and the hidden one stays hidden.
        if (customer != nullptr) customer->setOpacity(showBack ? kBackShown : kFrontShown);
    }
}
