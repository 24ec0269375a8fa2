#pragma once

#include <functional>

#include "game/framework/base_view.h"

/// The privacy consent dialog of a start without the stored agreement: agreeing stores it and starts the
/// game with the logo screen, disagreeing asks the host to leave, the link opens the policy viewer.
class YinSiView final : public BaseView {
public:
    /// A built consent dialog, autoreleased.
    static YinSiView* create();

    /// Dims the window, pops the dialog in (touches wait for the pop) and hides the button layer.
    void onRun() override;
    /// Claims every touch; once the pop is over, a touch on "agree", "disagree" or the link acts.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Installs what agreeing starts besides the game, right after the agreement is stored (the shell's:
    /// the promoted-app requests, which wait for it).
    static void setOnAgreed(std::function<void()> onAgreed);

    /// The dialog accepts touches.
    bool touchEnabled = false;

    static constexpr const char* kDialogFile = "yinsizhengce_res/yinsi_view_shu.csb";
    static constexpr const char* kOpenSound = "yinsizhengce_res/tanchukuang.mp3";
    static constexpr const char* kAgreeSound = "yinsizhengce_res/tanjinkuang.mp3";
    /// The dialog's pop in and out, seconds.
    static constexpr double kPopSeconds = 0.5;
    /// Pause between the splash request and the logo screen, seconds.
    static constexpr double kSplashWaitSeconds = 0.2;
    /// Persisted flag: the player agreed to the privacy terms.
    static constexpr const char* kPrivacyAgreedKey = "yinsi_agree";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    YinSiView() = default;
    ~YinSiView() override = default;

    void onAgree();

    engine::Node* di_ = nullptr;
    engine::Node* agree_ = nullptr;
    engine::Node* disagree_ = nullptr;
    engine::Node* link_ = nullptr;
};
