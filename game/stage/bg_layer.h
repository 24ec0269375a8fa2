#pragma once

#include "engine/base/ref_ptr.h"
#include "engine/event/event_listener_keyboard.h"
#include "engine/event/layer.h"
#include "game/base/singleton.h"

/// The bottom layer: holds no content of its own, is cleared by every screen change, and hears the back key.
class BgLayer final : public engine::Layer, public Singleton<BgLayer> {
public:
    BgLayer(const BgLayer&) = delete;
    BgLayer& operator=(const BgLayer&) = delete;

    /// Registers the back-key listener, then enters as a plain node.
    void onEnter() override;
    /// Opens the exit dialog on a release of the back key.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    friend class Singleton<BgLayer>;
    BgLayer() = default;
    ~BgLayer() override = default;

    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;  ///< registered while entered
};
