#pragma once

#include "game/framework/ui_view.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

/// The wait while a video loads: a turning picture in the middle of the window that takes every touch.
/// Its owner removes it when the video closes; if that never comes, after kTimeoutSeconds it gives way to
/// the failure notice, so the game cannot be stuck behind it.
class VideoLoadingView final : public UIView {
public:
    static VideoLoadingView* create();

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;

    static constexpr const char* kPicture = "ministore/video_loading.png";
    static constexpr double kHalfTurnSeconds = 1.0;
    static constexpr double kTimeoutSeconds = 20.0;

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    VideoLoadingView() = default;
    ~VideoLoadingView() override = default;

    void onTimeout();
};
