#pragma once

#include "game/framework/ui_view.h"

/// The language picker popup: a tap on a language applies it and restarts at the title screen; "close"
/// closes the picker. The effect layer is hidden while it is open.
class LanguageView final : public UIView {
public:
    /// A built picker, autoreleased.
    static LanguageView* create();

    /// Adds the dimming sprite and the picker's panel.
    void onRun() override;
    /// Hides the effect layer, then enters as a popup.
    void onEnter() override;
    /// Shows the effect layer again, then exits as a popup.
    void onExit() override;
    /// Claims every touch, remembering "close" or the language under the finger.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Closes the picker, or applies the language touched and changes to the title screen.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    static constexpr const char* kNodeFile = "language/language.csb";
    static constexpr const char* kCloseName = "close";
    static constexpr const char* kLanguageName = "language";
    static constexpr const char* kTapSound = "doudou.mp3";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    LanguageView() = default;
    ~LanguageView() override = default;
};
