#pragma once

#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"

namespace engine {

class Event;
class EventListenerTouchOneByOne;
class ScrollViewDelegate;
class Touch;

/// A window onto a larger container node that a finger drags along one or both axes.
///
/// The node's own content size is the view size (its box on the parent, and the clip); setContentSize
/// sizes the container, the content that scrolls. The content offset is the container's position in the
/// view: from maxContainerOffset() (0, 0), the container's bottom-left at the view's, to
/// minContainerOffset(), its top-right at the view's. Without bounce the offset stays within them
/// (content smaller than the view sits at the view's top). Children added to the view go into the
/// container. The touch handlers are plain methods an owner may call; setTouchEnabled(true) also registers
/// the view's own scene-graph listener, which does not swallow. There is no inertia.
class ScrollView : public Node {
public:
    enum class Direction { Horizontal, Vertical, Both };

    /// Distance a finger travels (window pixels) before a touch counts as a drag rather than a tap.
    static constexpr float kDragThresholdPixels = 10;
    /// Length of setContentOffset(offset, true) and of the bounce back after a drag past the ends.
    static constexpr double kAnimatedScrollSeconds = 0.15;

    /// A view of `viewSize` (node units) onto `container` (a new empty node when null).
    static ScrollView* create(const Size& viewSize, Node* container = nullptr);
    bool init() override;

    /// The axes a finger scrolls along; both by default.
    void setDirection(Direction direction);
    Direction getDirection() const { return direction_; }
    /// The visible window onto the content, node units; also the node's own content size.
    void setViewSize(const Size& size);
    const Size& getViewSize() const { return getContentSize(); }
    /// Sizes the container (the scrolled content); the view keeps its size.
    void setContentSize(const Size& size) override;
    /// Replaces the scrolled node; it is placed at offset (0, 0) with its anchor at its bottom-left.
    void setContainer(Node* container);
    Node* getContainer() const { return container_; }
    using Node::addChild;
    /// Adds to the container rather than to the view.
    void addChild(Node* child, int localZOrder) override;

    /// The container's position in the view, node units.
    Vec2 getContentOffset() const;
    /// Moves the content at once (animated false) or over kAnimatedScrollSeconds; clamped without bounce.
    void setContentOffset(const Vec2& offset, bool animated = false);
    /// Moves the content there evenly over `seconds` (clamped without bounce); a drag stops the move.
    void setContentOffsetInDuration(const Vec2& offset, double seconds);
    /// The offset showing the content's top-right corner.
    Vec2 minContainerOffset();
    /// The offset showing the content's bottom-left corner: (0, 0).
    Vec2 maxContainerOffset() const { return Vec2(); }
    /// With bounce the content may be dragged past its ends and springs back on release.
    void setBounceable(bool bounceable) { bounceable_ = bounceable; }
    bool isBounceable() const { return bounceable_; }
    /// Whether drawing is limited to the view's rectangle (on by default).
    void setClippingToBounds(bool clipping) { clipping_ = clipping; }
    bool isClippingToBounds() const { return clipping_; }
    /// Told of every change of the content offset; not owned.
    void setDelegate(ScrollViewDelegate* delegate) { delegate_ = delegate; }
    ScrollViewDelegate* getDelegate() const { return delegate_; }

    /// Registers (or removes) the view's own non-swallowing listener, which calls the handlers below.
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    /// Takes a touch that lands inside the view while the view and all its ancestors are visible.
    virtual bool onTouchBegan(Touch* touch, Event* event);
    /// Scrolls with the finger once it has travelled past kDragThresholdPixels.
    virtual void onTouchMoved(Touch* touch, Event* event);
    /// Ends the touch; with bounce, content dragged past an end springs back.
    virtual void onTouchEnded(Touch* touch, Event* event);
    /// Ends the touch as onTouchEnded does.
    virtual void onTouchCancelled(Touch* touch, Event* event);
    /// Whether a touch is being followed.
    bool isTouching() const { return touching_; }
    /// Whether the current touch has become a drag.
    bool isDragging() const { return dragging_; }
    /// The view's rectangle on the window, pixels.
    Rect getViewRectInWorld() const;

    void onEnter() override;
    void visit(Renderer& renderer, const DrawState& parentState) override;

protected:
    ScrollView();
    ~ScrollView() override;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    /// Lays out content that is built lazily (a table's cells) before offsets or touches are used.
    virtual void prepareContent() {}
    /// The offset kept within the limits along the scrolling axes.
    Vec2 clampedOffset(const Vec2& offset);
    bool isShownInScene() const;

private:
    void moveContentTo(const Vec2& offset);
    void stopAnimatedScroll();
    void stepAnimatedScroll(double seconds);
    void endTouch();
    bool scrollsAlongX() const { return direction_ != Direction::Vertical; }
    bool scrollsAlongY() const { return direction_ != Direction::Horizontal; }

    Node* container_ = nullptr;  ///< a child, owned through the tree
    Direction direction_ = Direction::Both;
    ScrollViewDelegate* delegate_ = nullptr;
    RefPtr<EventListenerTouchOneByOne> listener_;
    bool touchEnabled_ = false;
    bool bounceable_ = true;
    bool clipping_ = true;
    bool touching_ = false;
    bool dragging_ = false;
    Vec2 touchStart_;  ///< window pixels
    Vec2 lastTouch_;   ///< window pixels
    Vec2 scrollFrom_;  ///< an animated scroll's start and end offsets, node units
    Vec2 scrollTo_;
    double scrollSeconds_ = 0;
    double scrollElapsed_ = 0;
};

}  // namespace engine
