#pragma once

#include "game/framework/base_view.h"

/// The first screen: the maker's logo over the window, leading to the title screen after half a second.
class LogoView final : public BaseView {
public:
    /// A built logo screen, autoreleased.
    static LogoView* create();

    /// Adds the logo and starts the wait for the title screen.
    void onRun() override;

    static constexpr const char* kLogoPicture = "loader/logo.png";
    /// Time the logo stays before the change to the title screen, seconds.
    static constexpr double kShowSeconds = 0.5;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    LogoView() = default;
    ~LogoView() override = default;
};
