/*
 * Plays a dress-up dialog from slide-in to slide-out. onRun() loads the node file, picks which of
 * the two customers is visible and starts her slide in; from then on getCustomer() relies on that
 * visibility. A touch passes from onTouchBegan(), which notes a hit as the click node, to
 * onTouchEnded(), which sets the close flag and starts the slide out. The subclass's onSlidOut()
 * runs as the last step of that slide.
 */
#include "game/salon/new/customer_dialog_view.h"

#include <string>

#include "engine/action/call_func.h"
#include "engine/action/ease_curve.h"
#include "engine/action/move_to.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/event/touch.h"
#include "game/framework/reader_manager.h"
#include "game/framework/shown_customer.h"
#include "game/salon/new/save_face_view.h"

namespace {

constexpr const char* kCustomerNames[] = {"guke1", "guke2"};
constexpr const char* kBubbleName = "dialog";

}  // namespace

void CustomerDialogView::onRun() {
    addGrayLayer();
    engine::Node* ui = ReaderManager::getActionNodeFromStudio(uiFile_, ALIGN_BOTTOM, SCALE_FIT, true);
    if (ui == nullptr) return;
    addUINode(ui);
    for (int i = 0; i < 2; ++i) {
        customers_[i] = ui->getChildByName(kCustomerNames[i]);
        if (customers_[i] == nullptr)
            engine::Log::warning(logTag_, std::string(uiFile_) + ": no \"" + kCustomerNames[i] + "\"");
    }
    // This must come before addAction(), which slides whichever customer is visible.
    ShownCustomer::showChosen(customers_[0], customers_[1]);
    // She shows the hair she was just given, not the hair she came in with.
    SaveFaceView::showFrontHair(customers_[0], customers_[1]);
    addAction();
}

engine::Node* CustomerDialogView::getCustomer() const {
    return ShownCustomer::shown(customers_[0], customers_[1]);
}

void CustomerDialogView::addAction() {
    engine::Node* customer = getCustomer();
    if (customer == nullptr) return;
    // The place from the node file is read before she is moved off the screen, because it is the
    // target of the slide.
    const engine::Vec2 place = customer->getPosition();
    customer->setPositionX(kOffScreenX);
    customer->runAction(engine::EaseBackOut::create(engine::MoveTo::create(kSlideSeconds, place)));
}

void CustomerDialogView::removeAction() {
    engine::Node* customer = getCustomer();
    if (customer == nullptr) return;
    // The target keeps her current y, so only x changes. The call comes last in the sequence, so
    // onSlidOut() waits until the slide has ended.
    customer->runAction(engine::Sequence::create({
        engine::EaseBackIn::create(
            engine::MoveTo::create(kSlideSeconds, engine::Vec2(kOffScreenX, customer->getPositionY()))),
        engine::CallFunc::create([this] { onSlidOut(); }),
    }));
}

bool CustomerDialogView::onTouchBegan(engine::Touch* touch, engine::Event*) {
    // The engine serves hidden nodes' listeners too; once hidden, the dialog must not stand in the way.
    if (!isVisible()) return false;
    // Forget the last touch's hit, or onTouchEnded() would act on it again.
    setClickNode(nullptr);
    // During the slide out the touch is claimed but no click node is set, so onTouchEnded()
    // returns early and the slide cannot start twice.
    if (getIsClose()) return true;
    const engine::Vec2 location = touch->getLocation();
    for (engine::Node* customer : customers_) {
        if (customer == nullptr) continue;
        if (getIsClickNode(customer, location) ||
            getIsClickNode(customer->getChildByName(kBubbleName), location)) {
            // A hit on the bubble is noted as its customer; onTouchEnded() only asks whether there
            // is a click node.
            setClickNode(customer);
            break;
        }
    }
    return true;
}

void CustomerDialogView::onTouchEnded(engine::Touch*, engine::Event*) {
    if (getClickNode() == nullptr) return;
    setIsClose(true);
    removeAction();
}
