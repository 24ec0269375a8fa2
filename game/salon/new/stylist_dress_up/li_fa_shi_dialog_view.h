#pragma once

#include "game/salon/new/customer_dialog_view.h"

/// The opening dialog of the stylist dress-up: once the customer has slid out, the screen gets its tool bar
/// and list and the dialog goes.
class LiFaShiDialogView final : public CustomerDialogView {
public:
    /// What the dialog tells the screen it opens on.
    class Owner {
    public:
        /// The dialog is done: the tool bar and the list come in.
        virtual void addTool() = 0;

    protected:
        ~Owner() = default;
    };

    /// A built dialog for `owner` (null: one that brings nothing in), autoreleased.
    static LiFaShiDialogView* create(Owner* owner);

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit LiFaShiDialogView(Owner* owner);
    ~LiFaShiDialogView() override = default;

    void onSlidOut() override;

    Owner* owner_;
};
