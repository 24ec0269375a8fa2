#pragma once

#include "game/framework/base_view.h"

/// Popup base whose listener has the fixed priority -4, so it takes touches before every screen and layer.
/// It has no sound tick.
class SUIView : public BaseView {
public:
    /// Registers the fixed-priority listener, then enters as a plain node.
    void onEnter() override;
    /// Removes that listener, then exits as a plain node.
    void onExit() override;
    /// Disables (off true) or enables (off false) the popup's listener, when it has one.
    void clearEvent(bool off);

    /// Touch priority of every popup of this base.
    static constexpr int kTouchPriority = -4;

protected:
    SUIView() = default;
    ~SUIView() override;

    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;  ///< the fixed-priority listener
};
