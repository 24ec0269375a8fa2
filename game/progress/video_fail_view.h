#pragma once

#include "game/framework/ui_view.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

/// The notice that a video could not be shown; "ok" closes it. It takes every touch while it shows.
class VideoFailView final : public UIView {
public:
    static VideoFailView* create();

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    VideoFailView() = default;
    ~VideoFailView() override = default;
};
