#pragma once

#include "game/framework/tool_view.h"

namespace engine {
class Touch;
}

/// The gift-box bar of the ornament making screen: each "hezi" shows that box with the ornament in it;
/// "sure" confirms the choice, points at the open box and sends the bar away.
class ZhiZuoTouShiTool1View final : public ToolView {
public:
    /// What the bar asks of the screen it lies on.
    class Owner {
    public:
        /// Shows the box just stored as chosen, with the ornament in it.
        virtual void addHeZi() = 0;
        /// The choice is confirmed: the screen points at the open box and marks the ornament confirmed.
        virtual void confirmHeZi() = 0;

    protected:
        ~Owner() = default;
    };

    /// A built gift-box bar for `owner` (null: one that shows nothing), autoreleased.
    static ZhiZuoTouShiTool1View* create(Owner* owner);

    /// Loads the bar; no box is chosen yet.
    void onRun() override;
    /// A box shows it on the screen; "sure" confirms. Ignored once the bar is leaving.
    void onToolClick(engine::Touch* touch) override;

    /// The box that "sure" picks when none was chosen.
    static constexpr int kFirstBox = 1;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit ZhiZuoTouShiTool1View(Owner* owner) : owner_(owner) {}
    ~ZhiZuoTouShiTool1View() override = default;

    /// The owner; null (logged) for a bar without one.
    Owner* getOwner() const;
    void chooseBox(engine::Node* box);
    void confirm();

    Owner* owner_;
};
