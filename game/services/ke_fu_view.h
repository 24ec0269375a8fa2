#pragma once

#include "game/framework/ui_view.h"

/// The customer-service panel: the maker's contact details for grown-ups and a close button. Every touch
/// is its while it is open, also while it shrinks away.
class KeFuView final : public UIView {
public:
    /// A built panel, autoreleased.
    static KeFuView* create();

    /// Dims the window and loads the panel.
    void onRun() override;
    /// Claims every touch; one on "close" becomes the click node.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// A touch begun on "close" shrinks the panel away.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    static constexpr const char* kPanelFile = "kefu/kefu_shu.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    KeFuView() = default;
    ~KeFuView() override = default;
};
