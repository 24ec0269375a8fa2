#pragma once

#include <functional>

#include "game/framework/base_view.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

/// The scanner's close-up of customer 3's hair: lice wiggle in it and a tap takes each one away. Touches
/// that miss a louse go on to the screen below, so the tray stays usable.
class NewHuLiTouFaShiZiView final : public BaseView {
public:
    /// Told which close-up has had its last louse tapped away.
    using Cleared = std::function<void(NewHuLiTouFaShiZiView*)>;

    /// A close-up full of lice; `onCleared` runs with it when the last one is tapped away. Autoreleased.
    static NewHuLiTouFaShiZiView* create(Cleared onCleared);

    /// Loads the close-up with its looping timeline.
    void onRun() override;
    /// Claims a touch on a visible louse, which becomes the click node.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// The tapped louse hides with a sparkle; the last one reports the close-up cleared.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The group of lice in the close-up's node file.
    static constexpr const char* kLiceName = "shizi";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit NewHuLiTouFaShiZiView(Cleared onCleared) : onCleared_(std::move(onCleared)) {}
    ~NewHuLiTouFaShiZiView() override = default;

    engine::Node* lice_ = nullptr;  ///< the UI node's child kLiceName
    Cleared onCleared_;
};
