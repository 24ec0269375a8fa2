#pragma once

#include "game/framework/tool_view.h"

namespace engine {
class Touch;
}

/// The ornament bar of the ornament making screen: the two ornaments offered for the chosen hairstyle
/// (2t - 1 and 2t for hairstyle t). Clicking one starts making it.
class ZhiZuoTouShiToolView final : public ToolView {
public:
    /// What the bar asks of the screen it lies on.
    class Owner {
    public:
        /// Starts making the ornament just stored as chosen.
        virtual void addTouShi() = 0;

    protected:
        ~Owner() = default;
    };

    /// A built ornament bar for `owner` (null: one that starts nothing), autoreleased.
    static ZhiZuoTouShiToolView* create(Owner* owner);

    /// Loads the bar, gives both icons the ornaments of the chosen hairstyle and pops them in.
    void onRun() override;
    /// Puts the icons back, rocks the clicked one, stores its ornament and has the screen start it.
    void onToolClick(engine::Touch* touch) override;

    /// The icons pop in after these delays, over kIconPopSeconds.
    static constexpr double kFirstIconDelaySeconds = 1.5;
    static constexpr double kSecondIconDelaySeconds = 1.8;
    static constexpr double kIconPopSeconds = 0.5;
    /// The icons' resting scale.
    static constexpr float kIconScale = 1.0f;

    /// The node file its build reads.
    static constexpr const char* kUIFile = "3_ui.csb";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    explicit ZhiZuoTouShiToolView(Owner* owner) : owner_(owner) {}
    ~ZhiZuoTouShiToolView() override = default;

    /// Gives the icon ornament n's picture and tag and pops it in after `delay` seconds.
    void setUpIcon(const char* name, int ornament, double delay);

    Owner* owner_;
};
