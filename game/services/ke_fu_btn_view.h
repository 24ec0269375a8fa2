#pragma once

#include "game/framework/base_view.h"

/// The title screen's customer-service button in the top-left corner; a tap opens the customer-service
/// panel on the popup layer.
class KeFuBtnView final : public BaseView {
public:
    /// A built button, autoreleased.
    static KeFuBtnView* create();

    /// Loads the button, "kefu" at scale 0.7.
    void onRun() override;
    /// Claims a touch that begins on "kefu".
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Squashes the button and pops the panel in.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    static constexpr const char* kButtonFile = "kefu/kefu_shu_btn.csb";
    static constexpr float kButtonScale = 0.7f;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    KeFuBtnView() = default;
    ~KeFuBtnView() override = default;

    engine::Node* button() const;
};
