#pragma once

#include "engine/base/geometry.h"
#include "game/framework/base_view.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

/// The achievement title bar: the current tier's progress bar, count and medals. While it is in the scene
/// the manager updates it; a tap on it opens the achievement panel.
class AchievementTitleView final : public BaseView {
public:
    static AchievementTitleView* create();

    void onRun() override;
    /// Registers with the manager, then enters as a view.
    void onEnter() override;
    /// Unregisters, when it is still the registered title bar, then exits.
    void onExit() override;

    /// Shows the progress; with `animate`, the bar runs to it in kBarSteps steps with the applause.
    void changeNum(bool animate);
    /// Window position of the bar, where the flying points land.
    engine::Vec2 getProgressWorldPosition() const;

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    static constexpr const char* kTitleName = "title";
    static constexpr int kBarSteps = 100;
    static constexpr double kBarStepSeconds = 0.01;
    static constexpr int kBarActionTag = 4113;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    AchievementTitleView() = default;
    ~AchievementTitleView() override = default;

    engine::Node* titleChild(const char* name) const;
    void runBar(float target);
};
