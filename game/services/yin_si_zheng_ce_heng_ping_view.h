#pragma once

#include "game/services/policy_button_view.h"

/// The landscape twin of the privacy-policy button, for a landscape title screen.
class YinSiZhengCeHengPingView final : public PolicyButtonView {
public:
    /// A built button, autoreleased.
    static YinSiZhengCeHengPingView* create();

    static constexpr const char* kButtonFile = "yinsizhengce/yinsizhengce_hengping.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    YinSiZhengCeHengPingView();
    ~YinSiZhengCeHengPingView() override = default;
};
