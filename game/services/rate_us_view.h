#pragma once

#include "game/framework/base_view.h"

/// The title screen's rate-us button in the bottom-right corner: a tap asks the host for the game's rating
/// page, on every visit.
class RateUsView final : public BaseView {
public:
    /// A built button, autoreleased.
    static RateUsView* create();

    /// Loads the button and gives "common" its picture, whatever the language.
    void onRun() override;
    /// Claims a touch that begins on the button.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Asks the host for the rating page.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    static constexpr const char* kButtonFile = "rateus/rateus_shu.csb";
    static constexpr const char* kButtonPicture = "rateus/pingjia_zhongwen.png";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    RateUsView() = default;
    ~RateUsView() override = default;

    engine::Node* button() const;
};
