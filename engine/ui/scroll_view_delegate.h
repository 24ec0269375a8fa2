#pragma once

namespace engine {

class ScrollView;

/// Told when a scroll view's content moves.
class ScrollViewDelegate {
public:
    virtual ~ScrollViewDelegate() = default;
    /// The content offset changed (by a finger, a call or an animation step).
    virtual void scrollViewDidScroll(ScrollView*) {}
};

}  // namespace engine
