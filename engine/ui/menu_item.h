#pragma once

#include <functional>

#include "engine/scene/node.h"

namespace engine {

/// One tappable entry of a Menu. A plain item has no picture and no size, so it is never hit.
class MenuItem : public Node {
public:
    using Callback = std::function<void(Ref* sender)>;

    /// An empty item: no picture, no action, zero size.
    static MenuItem* create();
    /// An item without a picture that calls `callback` when activated; size it to make it hittable.
    static MenuItem* create(const Callback& callback);
    bool init() override;

    /// Calls the callback with this item as sender, when enabled.
    virtual void activate();
    /// Shows the pressed look.
    virtual void selected() { selected_ = true; }
    /// Shows the normal look again.
    virtual void unselected() { selected_ = false; }
    bool isSelected() const { return selected_; }
    /// A disabled item shows its disabled look and takes no touches.
    virtual void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    void setCallback(const Callback& callback) { callback_ = callback; }

protected:
    MenuItem() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);

private:
    Callback callback_;
    bool selected_ = false;
    bool enabled_ = true;
};

}  // namespace engine
