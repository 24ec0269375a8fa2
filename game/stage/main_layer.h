#pragma once

#include "engine/base/ref_ptr.h"
#include "engine/event/event_listener_keyboard.h"
#include "engine/scene/layer.h"
#include "game/base/singleton.h"

/// The layer that holds the current screen's view (or the privacy consent view), and hears the back key.
class MainLayer final : public engine::Layer, public Singleton<MainLayer> {
public:
    MainLayer(const MainLayer&) = delete;
    MainLayer& operator=(const MainLayer&) = delete;

    /// Registers the back-key listener, then enters as a plain node.
    void onEnter() override;
    /// Opens the exit dialog on a release of the back key.
    void onKeyReleased(engine::KeyCode key, engine::Event* event) override;

    /// The view recorded by the last addUINode; null before it and once the layer has been cleared.
    virtual engine::Node* getUINode() const;
    virtual void setUINode(engine::Node* view);
    /// Adds the view as a child (z 0) and records it; null is ignored.
    void addUINode(engine::Node* view);

    /// The strip at the window's bottom, in window pixels, that the banner may lift this layer by while it
    /// is wanted (0 when it is not): screens fitted to the window's height fit above it.
    float getBannerReserve() const;
    void setBannerReserve(float pixels);

    /// Removing the recorded view forgets it.
    void removeChild(engine::Node* child, bool cleanup = true) override;
    void removeAllChildrenWithCleanup(bool cleanup) override;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    friend class Singleton<MainLayer>;
    MainLayer() = default;
    ~MainLayer() override = default;

    engine::Node* uiNode_ = nullptr;                             ///< a child of this layer, or null
    float bannerReserve_ = 0;                                    ///< window pixels
    engine::RefPtr<engine::EventListenerKeyboard> keyListener_;  ///< registered while entered
};
