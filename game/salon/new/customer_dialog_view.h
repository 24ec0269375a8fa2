#pragma once

#include "game/framework/base_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// Base of the two dress-up dialogs: the chosen customer, with her new hair in its dye colour, slides in
/// with a speech bubble over a dimmed screen, and a tap on her or the bubble slides her out, after which the
/// dialog does its own work. While it is shown it takes every touch that reaches it; hidden, it takes none.
class CustomerDialogView : public BaseView {
public:
    /// Dims the screen, loads the dialog showing the chosen customer with her new hair and slides her in.
    void onRun() override;
    /// The customer slides in from the left.
    void addAction();
    /// The customer slides out, then onSlidOut().
    void removeAction();

    /// Claims every touch while shown, noting a hit on the customer or her bubble.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// A tap on the customer closes the dialog once.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// Where the customer waits off the screen (x, design points) and how long each slide takes.
    static constexpr float kOffScreenX = -680.0f;
    static constexpr double kSlideSeconds = 1.0;

protected:
    /// The dialog's node file, and the prefix of its log lines.
    CustomerDialogView(const char* uiFile, const char* logTag) : uiFile_(uiFile), logTag_(logTag) {}
    ~CustomerDialogView() override = default;

    /// The customer has slid out: the dialog's own ending.
    virtual void onSlidOut() = 0;
    const char* getLogTag() const { return logTag_; }

private:
    /// The customer shown: "guke1" when visible, else "guke2".
    engine::Node* getCustomer() const;

    const char* uiFile_;
    const char* logTag_;
    engine::Node* customers_[2] = {nullptr, nullptr};
};
