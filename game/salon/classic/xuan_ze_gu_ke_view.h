#pragma once

#include "game/framework/base_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// The customer choice: a tap on one of the customers marks her with a tick, stores her in the play data
/// (SelectGuKe) and shows the next button, which leads on to her salon visit.
class XuanZeGuKeView final : public BaseView {
public:
    /// A built customer choice, autoreleased.
    static XuanZeGuKeView* create();

    /// Loads the background and the UI with its looping timeline, hides every tick and the next button.
    void onRun() override;
    /// Claims a touch that begins on a customer; the first hit in child order is the one.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    /// Stores the touched customer, moves the tick to her, swells her and shows the next button.
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// The tick ends the squash at this scale.
    static constexpr float kTickScale = 2.0f;

    /// The node files its build reads.
    static constexpr const char* kBackgroundFile = "xuanze_bj.csb";
    static constexpr const char* kUIFile = "xuanze.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    XuanZeGuKeView() = default;
    ~XuanZeGuKeView() override = default;

    /// Hides the tick of every customer.
    void hideTicks();
};
