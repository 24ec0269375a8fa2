#pragma once

#include "game/framework/move_tool_view.h"

namespace engine {
class Touch;
}

/// The stylist dress-up's tool bar of two pages: hairstyle, dress and hand-held item, then earrings and
/// necklace; a tap opens that kind's list.
class LiFaShiHuanZhuangToolView final : public MoveToolView {
public:
    /// A built tool bar, autoreleased.
    static LiFaShiHuanZhuangToolView* create();

    /// Loads the bar and sweeps its pages to the first.
    void onRun() override;
    /// Rocks the tapped tool and opens its kind's list; other nodes open nothing.
    void onToolClick(engine::Touch* touch) override;

    static constexpr int kPages = 2;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    LiFaShiHuanZhuangToolView() = default;
    ~LiFaShiHuanZhuangToolView() override = default;
};
