#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/event/layer.h"
#include "game/base/singleton.h"

/// The top layer, for an overlay game that hides the five layers below while it plays.
class MiniGameLayer final : public engine::Layer, public Singleton<MiniGameLayer> {
public:
    MiniGameLayer(const MiniGameLayer&) = delete;
    MiniGameLayer& operator=(const MiniGameLayer&) = delete;

    /// Hides the banner (when wanted) and the five layers below, then adds the game.
    void addMiniGame(engine::Node* game);
    /// Shows the banner again (when it was wanted) and the five layers, then removes the game.
    void removeMiniGame(engine::Node* game);
    /// Adds a particle system at `worldPoint` (window pixels), at the small screen scale.
    void addParticle(const std::string& file, const engine::Vec2& worldPoint);
    /// The same at the node's world position; nothing for null.
    void addParticle(const std::string& file, engine::Node* node);

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    friend class Singleton<MiniGameLayer>;
    MiniGameLayer() = default;
    ~MiniGameLayer() override = default;

    bool bannerWasVisible_ = false;  ///< the banner was wanted when the game was added
};
