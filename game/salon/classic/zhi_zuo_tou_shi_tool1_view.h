#pragma once

#include "game/framework/tool_view.h"

namespace engine {
class Touch;
}

class ZhiZuoTouShiView;

/// The gift-box bar of the ornament making screen: each "hezi" shows that box with the ornament in it;
/// "sure" confirms the choice, points at the open box and sends the bar away.
class ZhiZuoTouShiTool1View final : public ToolView {
public:
    /// A built gift-box bar, autoreleased.
    static ZhiZuoTouShiTool1View* create();

    /// Loads the bar; no box is chosen yet.
    void onRun() override;
    /// A box shows it on the screen; "sure" confirms. Ignored once the bar is leaving.
    void onToolClick(engine::Touch* touch) override;

    /// The box that "sure" picks when none was chosen.
    static constexpr int kFirstBox = 1;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    ZhiZuoTouShiTool1View() = default;
    ~ZhiZuoTouShiTool1View() override = default;

    /// The ornament making screen the bar lies on; null (logged) on any other parent.
    ZhiZuoTouShiView* getScreen() const;
    void chooseBox(engine::Node* box);
    void confirm();
};
