#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

class Action;
class Renderer;

/// What a parent hands down when drawing: where the node is on the window and how it is tinted.
struct DrawState {
    AffineTransform nodeToWorld;
    std::uint8_t opacity = 255;  ///< own opacity multiplied by every ancestor's
    Color3B color;               ///< own colour multiplied by every ancestor's
};

/// A node of the scene graph: a transform, children, actions, schedules and listeners.
///
/// Children are kept ordered by z, then by arrival: a child added later comes after earlier children of the
/// same z. Changing a child's z gives it a new arrival, so it goes last among the children of its new z.
/// Children with a negative z are drawn before the node's own content, the rest after it; the order of
/// getChildren() is the drawing order, so a later child is drawn above and offered touches first.
class Node : public Ref {
public:
    static Node* create();
    virtual bool init() { return true; }

    // Tree ------------------------------------------------------------------------------------------------

    /// Adds a child at z 0 (or the given z), keeping the tag and name it already has unless given.
    virtual void addChild(Node* child);
    virtual void addChild(Node* child, int localZOrder);
    virtual void addChild(Node* child, int localZOrder, int tag);
    virtual void addChild(Node* child, int localZOrder, const std::string& name);
    /// Children in z-then-arrival order.
    const std::vector<Node*>& getChildren() const { return children_; }
    std::size_t getChildrenCount() const { return children_.size(); }
    Node* getParent() const { return parent_; }
    /// First direct child with that name or tag, in child order; null when none.
    Node* getChildByName(const std::string& name) const;
    Node* getChildByTag(int tag) const;
    /// Removes this node from its parent, stopping its subtree's actions, schedules and listeners.
    void removeFromParent() { removeFromParentAndCleanup(true); }
    void removeFromParentAndCleanup(bool cleanup);
    virtual void removeChild(Node* child, bool cleanup = true);
    void removeChildByName(const std::string& name, bool cleanup = true);
    void removeChildByTag(int tag, bool cleanup = true);
    virtual void removeAllChildren() { removeAllChildrenWithCleanup(true); }
    virtual void removeAllChildrenWithCleanup(bool cleanup);
    /// Whether the node is a descendant of (or is) `ancestor`.
    bool isDescendantOf(const Node* ancestor) const;

    // Properties ------------------------------------------------------------------------------------------

    void setName(const std::string& name) { name_ = name; }
    const std::string& getName() const { return name_; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

    /// Position of the anchor point in the parent's space.
    virtual void setPosition(const Vec2& position);
    void setPosition(float x, float y) { setPosition(Vec2(x, y)); }
    void setPositionX(float x) { setPosition(Vec2(x, position_.y)); }
    void setPositionY(float y) { setPosition(Vec2(position_.x, y)); }
    const Vec2& getPosition() const { return position_; }
    float getPositionX() const { return position_.x; }
    float getPositionY() const { return position_.y; }

    /// Anchor point as a fraction of the content size: (0, 0) bottom-left, (0.5, 0.5) centre.
    virtual void setAnchorPoint(const Vec2& anchor);
    const Vec2& getAnchorPoint() const { return anchorPoint_; }
    /// Anchor point in the node's own units.
    Vec2 getAnchorPointInPoints() const;

    virtual void setContentSize(const Size& size);
    const Size& getContentSize() const { return contentSize_; }

    /// Uniform scale sets both axes; getScale() reads the X scale.
    virtual void setScale(float scale);
    void setScale(float scaleX, float scaleY);
    virtual void setScaleX(float scaleX);
    virtual void setScaleY(float scaleY);
    float getScale() const { return scaleX_; }
    float getScaleX() const { return scaleX_; }
    float getScaleY() const { return scaleY_; }

    /// Rotation in degrees, clockwise; sets both rotation skews.
    virtual void setRotation(float degrees);
    float getRotation() const { return rotationSkewX_; }
    /// Rotation of the node's Y axis (X skew) and X axis (Y skew), clockwise degrees.
    void setRotationSkewX(float degrees);
    void setRotationSkewY(float degrees);
    float getRotationSkewX() const { return rotationSkewX_; }
    float getRotationSkewY() const { return rotationSkewY_; }
    /// Shear in degrees along X and Y.
    void setSkewX(float degrees);
    void setSkewY(float degrees);
    float getSkewX() const { return skewX_; }
    float getSkewY() const { return skewY_; }

    virtual void setVisible(bool visible) { visible_ = visible; }
    bool isVisible() const { return visible_; }
    /// Own opacity 0-255, stored exactly; drawing multiplies it down the subtree.
    virtual void setOpacity(std::uint8_t opacity) { opacity_ = opacity; }
    std::uint8_t getOpacity() const { return opacity_; }
    /// Own opacity multiplied by every ancestor's.
    std::uint8_t getDisplayedOpacity() const;
    /// Own colour; drawing multiplies it down the subtree.
    virtual void setColor(const Color3B& color) { color_ = color; }
    const Color3B& getColor() const { return color_; }

    /// Z order among siblings; see the class comment for what a change does to child order.
    virtual void setLocalZOrder(int z);
    int getLocalZOrder() const { return localZOrder_; }

    // Geometry --------------------------------------------------------------------------------------------

    /// From the node's own space to its parent's.
    const AffineTransform& getNodeToParentTransform() const;
    AffineTransform getParentToNodeTransform() const { return getNodeToParentTransform().inverted(); }
    AffineTransform getNodeToWorldTransform() const;
    AffineTransform getWorldToNodeTransform() const { return getNodeToWorldTransform().inverted(); }
    /// World (window pixels) to node space and back; the AR forms measure from the anchor point.
    Vec2 convertToNodeSpace(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpace(const Vec2& nodePoint) const;
    Vec2 convertToNodeSpaceAR(const Vec2& worldPoint) const;
    Vec2 convertToWorldSpaceAR(const Vec2& nodePoint) const;
    /// The axis-aligned box of the content after position, scale, skew and rotation, in the parent's space.
    Rect getBoundingBox() const;

    // Lifecycle -------------------------------------------------------------------------------------------

    /// Called when the node joins a running scene; overrides must call the base.
    virtual void onEnter();
    /// Called when the node leaves a running scene; overrides must call the base.
    virtual void onExit();
    /// Whether the node is part of the running scene.
    bool isRunning() const { return running_; }
    /// Stops the subtree's actions, schedules and listeners.
    virtual void cleanup();

    // Actions ---------------------------------------------------------------------------------------------

    /// Starts the action on this node; returns it.
    Action* runAction(Action* action);
    void stopAllActions();
    void stopAction(Action* action);
    void stopActionByTag(int tag);
    void stopAllActionsByTag(int tag);
    Action* getActionByTag(int tag) const;
    std::size_t getNumberOfRunningActions() const;

    // Schedules -------------------------------------------------------------------------------------------

    using ScheduleCallback = std::function<void(double elapsedSeconds)>;
    /// Calls `callback` every `intervalSeconds` (0 = every frame) after `delaySeconds`, `repeat` extra times
    /// (kRepeatForever for ever), while the node runs. A key already scheduled is replaced.
    void schedule(const ScheduleCallback& callback, double intervalSeconds, unsigned repeat,
                  double delaySeconds, const std::string& key);
    void schedule(const ScheduleCallback& callback, double intervalSeconds, const std::string& key);
    void scheduleOnce(const ScheduleCallback& callback, double delaySeconds, const std::string& key);
    void unschedule(const std::string& key);
    void unscheduleAllCallbacks();
    bool isScheduled(const std::string& key) const;
    static constexpr unsigned kRepeatForever = 0xffffffffu;

    // Pausing ---------------------------------------------------------------------------------------------

    /// Pauses this node's actions, schedules and touch listeners. A node that enters the scene takes its
    /// parent's state: paused under a paused parent, running under a running one.
    virtual void pause();
    virtual void resume();
    /// The same for the node and its whole subtree.
    void pauseRecursively();
    void resumeRecursively();
    bool isPaused() const { return paused_; }

    // Drawing ---------------------------------------------------------------------------------------------

    /// Draws the node and its subtree when visible.
    virtual void visit(Renderer& renderer, const DrawState& parentState);
    /// Draws the node's own content; plain nodes have none.
    virtual void draw(Renderer& renderer, const DrawState& state);
    /// Calls `visitor` for this node and every descendant in drawing order; stops early when it returns
    /// false.
    bool walkDrawOrder(const std::function<bool(Node*)>& visitor);

protected:
    Node();
    ~Node() override;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);

    /// The drawing state of this node given its parent's.
    DrawState childState(const DrawState& parentState) const;

private:
    void insertChild(Node* child);
    void detachChild(Node* child, bool cleanup);
    void markTransformDirty() { transformDirty_ = true; }

    Node* parent_ = nullptr;
    std::vector<Node*> children_;
    std::string name_;
    int tag_ = -1;
    Vec2 position_;
    Vec2 anchorPoint_;
    Size contentSize_;
    float scaleX_ = 1, scaleY_ = 1;
    float rotationSkewX_ = 0, rotationSkewY_ = 0;
    float skewX_ = 0, skewY_ = 0;
    bool visible_ = true;
    std::uint8_t opacity_ = 255;
    Color3B color_;
    int localZOrder_ = 0;
    std::uint64_t orderOfArrival_ = 0;
    bool running_ = false;
    bool paused_ = false;
    mutable AffineTransform nodeToParent_;
    mutable bool transformDirty_ = true;
};

}  // namespace engine
