#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/event/layer.h"
#include "game/base/singleton.h"

namespace engine {
class ParticleSystem;
}

/// The layer of particles, drag copies, hint hands and the loading cover. While a drag copy named
/// "drop_view" exists it claims and swallows every touch that no popup took first.
class EffectLayer final : public engine::Layer, public Singleton<EffectLayer> {
public:
    EffectLayer(const EffectLayer&) = delete;
    EffectLayer& operator=(const EffectLayer&) = delete;

    /// Registers the fixed-priority touch listener, then enters as a plain node.
    void onEnter() override;
    /// Removes that listener, then exits as a plain node.
    void onExit() override;
    /// Claims the touch exactly while a child named "drop_view" exists.
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    /// Adds a particle system read from `file` at `worldPoint` (window pixels), at the small screen scale.
    /// A finished system stays until the layer is cleared.
    void addParticle(const std::string& file, const engine::Vec2& worldPoint);
    /// The same at the node's position converted to world space by its parent; nothing for null.
    void addParticle(const std::string& file, engine::Node* node);
    /// A particle system read from `file` at `worldPoint` (window pixels) at the small screen scale, not yet
    /// added; null when the engine gives none. Shared with the mini-game layer.
    static engine::ParticleSystem* makeParticle(const std::string& file, const engine::Vec2& worldPoint);
    /// The node's position in world space (through its parent).
    static engine::Vec2 worldPositionOf(const engine::Node* node);
    /// Starts the title screen's twinkling stars: one star every 0.1 s until the layer is cleared.
    void addScreenStar();

    /// Touch priority of the layer's listener: after the popups, before the item lists.
    static constexpr int kTouchPriority = -3;
    /// Name of the drag copy whose presence makes the layer swallow touches.
    static constexpr const char* kDropViewName = "drop_view";
    /// Z orders of the effect layer's named children.
    static constexpr int kDropViewZOrder = 100;
    static constexpr int kHeadZOrder = 101;
    /// The stars: one every kStarIntervalSeconds; each grows for kStarGrowSeconds, turns to kStarTurnDegrees
    /// in kStarTurnSeconds, then fades out in kStarFadeSeconds; its size is one of kStarSizeSteps tenths of
    /// the big screen scale.
    static constexpr double kStarIntervalSeconds = 0.1;
    static constexpr double kStarGrowSeconds = 0.3;
    static constexpr double kStarTurnSeconds = 0.5;
    static constexpr float kStarTurnDegrees = 20;
    static constexpr double kStarFadeSeconds = 0.3;
    static constexpr int kStarSizeSteps = 10;
    static constexpr const char* kStarPicture = "xingxing.png";

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    friend class Singleton<EffectLayer>;
    EffectLayer() = default;
    ~EffectLayer() override = default;

    void addOneStar();

    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;  ///< registered while entered
};
