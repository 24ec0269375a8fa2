#pragma once

#include "game/services/policy_button_view.h"

/// The portrait privacy-policy button of the title screen.
class YinSiZhengCeShuPingView final : public PolicyButtonView {
public:
    /// A built button, autoreleased.
    static YinSiZhengCeShuPingView* create();

    static constexpr const char* kButtonFile = "yinsizhengce/yinsizhengce_shuping.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    YinSiZhengCeShuPingView();
    ~YinSiZhengCeShuPingView() override = default;
};
