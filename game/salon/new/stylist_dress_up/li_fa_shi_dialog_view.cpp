/*
 * Ends the opening dialog by telling its owner to bring in the tools and then taking itself off
 * the screen.
 */
#include "game/salon/new/stylist_dress_up/li_fa_shi_dialog_view.h"

#include "engine/base/log.h"

namespace {

constexpr const char* kUIFile = "5_dialog.csb";
constexpr const char* kLogTag = "LIFASHIDRESSUP";

}  // namespace

LiFaShiDialogView::LiFaShiDialogView(Owner* owner) : CustomerDialogView(kUIFile, kLogTag), owner_(owner) {}

LiFaShiDialogView* LiFaShiDialogView::create(Owner* owner) {
    return engine::createAutoreleased<LiFaShiDialogView>(owner);
}

void LiFaShiDialogView::onSlidOut() {
    if (owner_ != nullptr) {
        owner_->addTool();
    } else {
        engine::Log::warning(getLogTag(), "the dialog has no stylist dress-up screen to bring its tools");
    }
    // This must stay last: losing its parent may release the dialog, so no member is used after
    // it.
    removeFromParent();
}
