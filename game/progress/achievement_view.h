#pragma once

#include "game/framework/base_view.h"

namespace engine {
class Event;
class Node;
class Touch;
}  // namespace engine

/// The achievement panel: the current tier's bar and medals, the twelve medals (grey until completed) and
/// the reward of the chosen tier. It takes every touch through its own fixed-priority listener.
class AchievementView final : public BaseView {
public:
    static AchievementView* create();

    /// Dims the window, loads the panel, shows the progress and the medals, and chooses tier 1.
    void onRun() override;
    /// Registers the panel's own listener (no sound tick), then enters as a plain node.
    void onEnter() override;
    void onExit() override;

    /// Bar, label and the two medals of the current tier.
    void changeNum();
    /// Every grey cover of a tier not yet completed shows.
    void changeIcon();
    /// Marks tier `tier` with a glow and shows its reward.
    void onClickAchievement(int tier);

    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    static constexpr int kTouchPriority = -4;
    static constexpr const char* kSelectParticleName = "select_par";
    static constexpr float kSelectParticleScale = 0.5f;
    static constexpr float kSelectSquashScale = 0.7f;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    AchievementView() = default;
    ~AchievementView() override;

    /// The first child of the container with that tag; null when none.
    engine::Node* taggedIn(const char* container, int tag) const;

    engine::RefPtr<engine::EventListenerTouchOneByOne> ownListener_;
};
