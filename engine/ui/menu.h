#pragma once

#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class MenuItem;
class Touch;

/// A node holding menu items, with a swallowing scene-graph touch listener registered while it runs.
///
/// A touch is claimed only on an enabled, visible item of nonzero size whose ancestors (the menu and every
/// node above it) are all visible, inside the item's bounding box; later items (drawn above) win overlaps.
/// The pressed item shows its pressed look while the finger is over it and is activated when the finger
/// is lifted over it. The menu sits at the window origin with the window's size, so item positions read
/// as window pixels until the menu is moved.
class Menu final : public Node {
public:
    static Menu* create();
    /// A menu holding the items in order (later ones draw above).
    static Menu* createWithArray(const std::vector<MenuItem*>& items);
    bool init() override;

    /// A disabled menu claims no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// The item a touch at the window point would claim, or null.
    MenuItem* getItemForTouch(const Vec2& worldPoint) const;

    void onEnter() override;
    void onExit() override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    Menu() = default;
    ~Menu() override;

    bool onTouchBegan(Touch* touch, Event* event);
    void onTouchMoved(Touch* touch, Event* event);
    void onTouchEnded(Touch* touch, Event* event);
    void onTouchCancelled(Touch* touch, Event* event);
    bool isShownInScene() const;

    RefPtr<EventListenerTouchOneByOne> listener_;
    RefPtr<MenuItem> pressed_;
    bool enabled_ = true;
};

}  // namespace engine
