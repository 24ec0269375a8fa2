#pragma once

#include "game/framework/base_view.h"

/// The pulsing language bubble in the bottom-right corner: the current language's bubble pulses, and a
/// tap on it opens the language picker on the UI layer.
class LanguagePaoPaoView final : public BaseView {
public:
    /// A built bubble, autoreleased.
    static LanguagePaoPaoView* create();

    /// Loads the bubbles and starts the current one pulsing.
    void onRun() override;
    /// Hides every bubble but the current language's, which pulses forever.
    void addAction();
    /// Claims a touch on a shown bubble.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Opens the picker when the finger is lifted on the bubble it went down on.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    static constexpr const char* kNodeFile = "language/language_paopao.csb";
    static constexpr const char* kBubblesName = "paopao";
    static constexpr const char* kTapSound = "doudou.mp3";
    /// The pulse: up to kPulseScale times the bubble's scale and back, each half in kPulseHalfSeconds.
    static constexpr float kPulseScale = 1.1f;
    static constexpr double kPulseHalfSeconds = 0.3;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    LanguagePaoPaoView() = default;
    ~LanguagePaoPaoView() override = default;

    engine::Node* getBubbles() const;
};
