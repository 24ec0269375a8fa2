#pragma once

#include "game/salon/new/customer_dialog_view.h"

/// The closing dialog of the customer dress-up: once the customer has slid out, the screen changes to the
/// stylist dress-up and the dialog hides.
class GuKeDialogView final : public CustomerDialogView {
public:
    /// A built dialog, autoreleased.
    static GuKeDialogView* create();

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    GuKeDialogView();
    ~GuKeDialogView() override = default;

    void onSlidOut() override;
};
