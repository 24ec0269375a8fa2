#pragma once

#include "engine/base/ref_ptr.h"
#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/scene/node_grid.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

/// The loading cover shown between two screens: it fades in over the window, swallows every touch that no
/// popup takes while it exists, and fades out through a tile grid when told.
class LoadingView final : public engine::NodeGrid {
public:
    /// A new cover, autoreleased.
    static LoadingView* create();

    LoadingView(const LoadingView&) = delete;
    LoadingView& operator=(const LoadingView&) = delete;

    /// Registers the swallowing listener, enters, then adds the two cover pictures fading in.
    void onEnter() override;
    /// Removes the listener, then exits as a plain node.
    void onExit() override;

    /// Claims every touch.
    virtual bool onTouchBegan(engine::Touch* touch, engine::Event* event);
    /// Moves and ends of the claimed touch do nothing.
    virtual void onTouchMoved(engine::Touch* touch, engine::Event* event);
    virtual void onTouchEnded(engine::Touch* touch, engine::Event* event);
    /// A cancelled touch is handled as an ended one.
    virtual void onTouchCancelled(engine::Touch* touch, engine::Event* event);

    /// Fades the cover out toward the top-right corner, then removes it.
    void onClear();

    /// Touch priority of the cover: after the popups and the drag swallow, before the item strips and all
    /// scene-graph listeners, so that no strip of the old or the new screen takes a tap under the cover.
    static constexpr int kTouchPriority = -2;
    /// The cover's pictures: the backdrop stretched over the window and the emblem at the small scale.
    static constexpr const char* kBackdropPicture = "logo_bj.png";
    static constexpr const char* kEmblemPicture = "logo_cn.png";
    /// Fade-in of both pictures, seconds.
    static constexpr double kFadeInSeconds = 0.5;
    /// The tile fade-out: grid size and duration in seconds.
    static constexpr int kFadeOutTiles = 8;
    static constexpr double kFadeOutSeconds = 1.5;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    LoadingView() = default;
    ~LoadingView() override = default;

    void addCoverPicture(const char* file, float scaleX, float scaleY);

    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;  ///< registered while entered
};
