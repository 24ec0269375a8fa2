#pragma once

#include "game/framework/tool_view.h"

namespace engine {
class Touch;
}

/// The customer dress-up's tool bar: earrings, necklaces and face stickers; a tap opens that kind's list.
class GuKeHuanZhuangToolView final : public ToolView {
public:
    /// A built tool bar, autoreleased.
    static GuKeHuanZhuangToolView* create();

    /// Loads the bar.
    void onRun() override;
    /// Rocks the tapped tool and opens its kind's list; other nodes open nothing.
    void onToolClick(engine::Touch* touch) override;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    GuKeHuanZhuangToolView() = default;
    ~GuKeHuanZhuangToolView() override = default;
};
