#pragma once

#include "game/framework/base_view.h"

/// Popup base of the in-game dialogs: its listener has the fixed priority -4, so it takes touches before
/// every screen and layer. It has no sound tick.
class UIView : public BaseView {
public:
    /// Registers the fixed-priority listener, then enters as a plain node.
    void onEnter() override;
    /// Removes that listener, then exits as a plain node.
    void onExit() override;

    /// Touch priority of every popup of this base.
    static constexpr int kTouchPriority = -4;

protected:
    UIView() = default;
    ~UIView() override;

    engine::RefPtr<engine::EventListenerTouchOneByOne> touchListener_;  ///< the fixed-priority listener
};
