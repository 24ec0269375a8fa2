#pragma once

#include "game/framework/base_view.h"

/// An empty video view: it builds nothing and claims no touch.
class VideoView final : public BaseView {
public:
    static VideoView* create();

private:
    template <class T, class... Args>
    friend T* engine::createAutoreleased(Args&&...);
    VideoView() = default;
    ~VideoView() override = default;
};
