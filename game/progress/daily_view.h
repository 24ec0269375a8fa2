#pragma once

#include "game/framework/base_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// The daily reward popup: the seven days with a flag on each claimed one; the newest claimed day is
/// highlighted, its flag grows in and sends 10 achievement points per day number.
class DailyView final : public BaseView {
public:
    static DailyView* create();

    void onRun() override;
    /// Shows the calendar as the manager holds it.
    void onInitFlag();
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    static constexpr int kPointsPerDay = 10;
    static constexpr double kFlagDelaySeconds = 0.5;
    static constexpr double kFlagGrowSeconds = 0.3;
    static constexpr double kPointsDelaySeconds = 0.3;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    DailyView() = default;
    ~DailyView() override = default;

    engine::Node* container() const;
    engine::Node* find(const char* name, int day) const;
    void growFlag(engine::Node* flag, int day);
};
