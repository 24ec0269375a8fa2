/*
 * Ends the customer dress-up by changing to the stylist scene once the base class has slid the
 * customer out.
 */
#include "game/salon/new/customer_dress_up/gu_ke_dialog_view.h"

#include "game/framework/screen_manager.h"

namespace {

constexpr const char* kUIFile = "4_dialog.csb";
constexpr const char* kLogTag = "GUKEDRESSUP";

}  // namespace

GuKeDialogView::GuKeDialogView() : CustomerDialogView(kUIFile, kLogTag) {}

GuKeDialogView* GuKeDialogView::create() {
    return engine::createAutoreleased<GuKeDialogView>();
}

void GuKeDialogView::onSlidOut() {
    ScreenManager::getInstance()->changeScene(SCENE_STYLIST_DRESSUP, true);
    // A hidden dialog no longer claims touches in onTouchBegan().
    setVisible(false);
}
