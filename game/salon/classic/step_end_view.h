#pragma once

#include "game/framework/base_view.h"

/// The celebration at the end of ornament making: a whoosh and a burst of fluffy hearts from the bottom
/// of the screen. It claims no touches.
class StepEndView final : public BaseView {
public:
    /// A celebration, started, autoreleased.
    static StepEndView* create();

    /// Plays the sound and puts the hearts on the effect layer at the bottom centre of the window.
    void onRun() override;

    static constexpr const char* kSound = "stepend/aixinfeichu.mp3";
    static constexpr const char* kParticle = "stepend/particle_maoaixin.plist";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    StepEndView() = default;
    ~StepEndView() override = default;
};
