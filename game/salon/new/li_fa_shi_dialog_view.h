#pragma once

#include "game/framework/base_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// The opening dialog of the stylist dress-up: the customer slides in with a speech bubble over a dimmed
/// screen; a tap on her or the bubble slides her out, brings in the tool bar and the list, and the dialog
/// goes. While it is shown it takes every touch that reaches it.
class LiFaShiDialogView final : public BaseView {
public:
    /// A built dialog, autoreleased.
    static LiFaShiDialogView* create();

    /// Dims the screen, loads the dialog showing the chosen customer and slides her in.
    void onRun() override;
    /// The customer slides in from the left.
    void addAction();
    /// The customer slides out; then the screen gets its tool bar and list and the dialog is removed.
    void removeAction();

    /// Claims every touch while shown, noting a hit on the customer or her bubble.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// A tap on the customer closes the dialog once.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// Where the customer waits off the screen (x, design points) and how long each slide takes.
    static constexpr float kOffScreenX = -680.0f;
    static constexpr double kSlideSeconds = 1.0;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    LiFaShiDialogView() = default;
    ~LiFaShiDialogView() override = default;

    /// The customer shown: "guke1" when visible, else "guke2".
    engine::Node* getCustomer() const;

    engine::Node* customers_[2] = {nullptr, nullptr};
};
