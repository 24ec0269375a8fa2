#pragma once

#include <functional>

#include "game/framework/ui_view.h"

namespace engine {
class Event;
class Touch;
}  // namespace engine

/// The question before a rewarded video: "yes" runs the confirmation and closes, "no" only closes. It takes
/// every touch while it shows.
class VideoConfimView final : public UIView {
public:
    static VideoConfimView* create();

    void onRun() override;
    bool onTouchBegan(engine::Touch* touch, engine::Event* event) override;
    void onTouchEnded(engine::Touch* touch, engine::Event* event) override;

    /// Run on "yes"; empty by default.
    void setConfirmCallback(std::function<void()> callback) { confirmCallback = std::move(callback); }

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    VideoConfimView() = default;
    ~VideoConfimView() override = default;

    std::function<void()> confirmCallback;
};
