#pragma once

#include "game/framework/base_view.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

/// Screen 12: customer 3 picks one of four new hairstyles; a tap ticks it, stores it as the chosen
/// hairstyle and shows the next button. The choice may change any number of times.
class NewXuanZeTouFaView final : public BaseView {
public:
    /// A built hairstyle choice, autoreleased.
    static NewXuanZeTouFaView* create();

    /// Loads the screen, hides every tick and the next button.
    void onRun() override;
    /// Claims a touch on a style button, which becomes the click node.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Ticks the touched button, stores its style and shows the next button, wherever the finger lifts.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    static constexpr const char* kTickName = "duigou";
    /// The styles a button's tag may name.
    static constexpr int kFirstStyle = 1;
    static constexpr int kLastStyle = 4;
    /// The squash leaves the tick at this scale, the button at 1.
    static constexpr float kTickScale = 2;

    /// The node files its build reads.
    static constexpr const char* kBackgroundFile = "new_xuanze_bj.csb";
    static constexpr const char* kUIFile = "new_xuanze.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    NewXuanZeTouFaView() = default;
    ~NewXuanZeTouFaView() override = default;

    static void showTick(engine::Node* button, bool shown);
};
