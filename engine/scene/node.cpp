/*
 * Keeps a tree of nodes and carries state down it: transforms, tint, running and paused flags, and
 * the order in which things are drawn. A parent owns one reference to each child while the child
 * only points back at its parent, so adding, detaching and destroying have to keep the two sides
 * in step. Setters merely mark a cached transform stale, and geometry queries and drawing rebuild
 * it on demand. Actions, timers and listeners live in shared managers reached through NodeRuntime
 * and keyed by the node. Lifecycle calls walk copies of the child list because hooks may change
 * the tree, whereas drawing walks the live list.
 */
#include "engine/scene/node.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/node_runtime.h"

namespace engine {
namespace {

std::uint64_t nextOrderOfArrival() {
    static std::uint64_t counter = 0;
    return ++counter;
}

bool drawsBefore(const Node* a, const Node* b) {
    if (a->getLocalZOrder() != b->getLocalZOrder()) return a->getLocalZOrder() < b->getLocalZOrder();
    return false;  // equal z keeps arrival order: insertion happens at the upper bound
}

// Copies the children with a reference each, so that callbacks may change the tree while we walk it.
std::vector<RefPtr<Node>> retainedCopy(const std::vector<Node*>& children) {
    return std::vector<RefPtr<Node>>(children.begin(), children.end());
}

}  // namespace

Node* Node::create() {
    return createAutoreleased<Node>();
}

Node::Node() = default;

Node::~Node() {
    // A node dropped without cleanup must not leave timers or listeners pointing at it.
    NodeRuntime::timers().unscheduleAllForTarget(this);
    NodeRuntime::listeners().removeEventListenersForTarget(this);
    for (Node* child : children_) {
        // A child held by someone else outlives this node, so its raw parent pointer is cleared
        // before the reference is dropped. No exit hook or cleanup runs on the children here.
        child->parent_ = nullptr;
        child->release();
    }
}

// Tree ------------------------------------------------------------------------------------------------------

void Node::addChild(Node* child) {
    // Passes on the z the child already has, so a z set before adding survives. The null test is
    // needed because the z is read before the other overload can reject a null child.
    addChild(child, child != nullptr ? child->localZOrder_ : 0);
}

void Node::addChild(Node* child, int localZOrder) {
    if (child == nullptr) return;
    if (child->parent_ != nullptr) {
        Log::warning("NODE", "child \"" + child->name_ + "\" already has a parent; not added");
        return;
    }
    // True when the child is this node or one of its ancestors. Accepting it would close a loop,
    // and the walks along parent_ here and in getNodeToWorldTransform() would never end.
    if (isDescendantOf(child)) {
        Log::warning("NODE", "child \"" + child->name_ + "\" is this node or holds it; not added");
        return;
    }
    // This reference belongs to children_, which holds raw pointers; detachChild() or the
    // destructor gives it back.
    child->retain();
    child->localZOrder_ = localZOrder;
    child->orderOfArrival_ = nextOrderOfArrival();
    child->parent_ = this;
    insertChild(child);
    // Entered last, when parent, z and place in the list are set, so an onEnter() hook sees the
    // finished tree. Under a parent that is not running, the child waits for the parent's own
    // onEnter().
    if (running_) child->onEnter();
}

void Node::addChild(Node* child, int localZOrder, int tag) {
    if (child == nullptr) return;
    // Set before the child is added, so that its onEnter() can already read the tag.
    child->setTag(tag);
    addChild(child, localZOrder);
}

void Node::addChild(Node* child, int localZOrder, const std::string& name) {
    if (child == nullptr) return;
    child->setName(name);
    addChild(child, localZOrder);
}

void Node::insertChild(Node* child) {
    // The upper bound lies behind every child of the same z, which is what keeps arrival order.
    // With z values -1, 0, 0, 2 a new child of z 0 goes in at index 3, just before the 2. The
    // binary search relies on the list being sorted already.
    auto at = std::upper_bound(children_.begin(), children_.end(), child, drawsBefore);
    children_.insert(at, child);
}

Node* Node::getChildByName(const std::string& name) const {
    for (Node* child : children_) {
        if (child->name_ == name) return child;
    }
    return nullptr;
}

Node* Node::getChildByTag(int tag) const {
    for (Node* child : children_) {
        if (child->tag_ == tag) return child;
    }
    return nullptr;
}

void Node::removeFromParentAndCleanup(bool cleanup) {
    if (parent_ != nullptr) parent_->removeChild(this, cleanup);
}

void Node::removeChild(Node* child, bool cleanup) {
    // A child of some other node is left alone, as is null, so the removals by name and tag can
    // pass on a failed lookup unchecked.
    if (child == nullptr || child->parent_ != this) return;
    detachChild(child, cleanup);
}

void Node::detachChild(Node* child, bool cleanup) {
    RefPtr<Node> keep(child);  // alive until its exit and cleanup are done
    // Exit and cleanup run while the child is still listed and parent_ is still set, so hooks can
    // reach the parent. Exit comes first, and only for a running child.
    if (child->running_) child->onExit();
    if (cleanup) child->cleanup();
    auto it = std::find(children_.begin(), children_.end(), child);
    if (it == children_.end()) return;  // an exit hook removed it already
    children_.erase(it);
    child->parent_ = nullptr;
    child->release();
}

void Node::removeChildByName(const std::string& name, bool cleanup) {
    removeChild(getChildByName(name), cleanup);
}

void Node::removeChildByTag(int tag, bool cleanup) {
    removeChild(getChildByTag(tag), cleanup);
}

void Node::removeAllChildrenWithCleanup(bool cleanup) {
    // The exit hook of one child may remove a sibling, hence the parent check on each entry of the
    // copy. Children added by hooks during the loop are not in the copy and stay.
    for (const RefPtr<Node>& child : retainedCopy(children_)) {
        if (child->parent_ == this) detachChild(child.get(), cleanup);
    }
}

bool Node::isDescendantOf(const Node* ancestor) const {
    for (const Node* node = this; node != nullptr; node = node->parent_) {
        if (node == ancestor) return true;
    }
    return false;
}

// Properties ------------------------------------------------------------------------------------------------

void Node::setPosition(const Vec2& position) {
    // An unchanged value returns early here and in the setters below, which keeps the cached
    // transform valid.
    if (position == position_) return;
    position_ = position;
    markTransformDirty();
}

void Node::setAnchorPoint(const Vec2& anchor) {
    if (anchor == anchorPoint_) return;
    anchorPoint_ = anchor;
    markTransformDirty();
}

Vec2 Node::getAnchorPointInPoints() const {
    return {anchorPoint_.x * contentSize_.width, anchorPoint_.y * contentSize_.height};
}

void Node::setContentSize(const Size& size) {
    if (size == contentSize_) return;
    contentSize_ = size;
    markTransformDirty();
}

void Node::setScale(float scale) {
    setScale(scale, scale);
}

void Node::setScale(float scaleX, float scaleY) {
    // Goes through the virtual per-axis setters, so a subclass overriding those also sees uniform
    // scaling.
    setScaleX(scaleX);
    setScaleY(scaleY);
}

void Node::setScaleX(float scaleX) {
    if (scaleX == scaleX_) return;
    scaleX_ = scaleX;
    markTransformDirty();
}

void Node::setScaleY(float scaleY) {
    if (scaleY == scaleY_) return;
    scaleY_ = scaleY;
    markTransformDirty();
}

void Node::setRotation(float degrees) {
    setRotationSkewX(degrees);
    setRotationSkewY(degrees);
}

void Node::setRotationSkewX(float degrees) {
    if (degrees == rotationSkewX_) return;
    rotationSkewX_ = degrees;
    markTransformDirty();
}

void Node::setRotationSkewY(float degrees) {
    if (degrees == rotationSkewY_) return;
    rotationSkewY_ = degrees;
    markTransformDirty();
}

void Node::setSkewX(float degrees) {
    if (degrees == skewX_) return;
    skewX_ = degrees;
    markTransformDirty();
}

void Node::setSkewY(float degrees) {
    if (degrees == skewY_) return;
    skewY_ = degrees;
    markTransformDirty();
}

std::uint8_t Node::getDisplayedOpacity() const {
    // From the root down, rounding as drawing does, so that the value is the one drawn.
    return parent_ == nullptr ? opacity_ : multiplyChannel(opacity_, parent_->getDisplayedOpacity());
}

void Node::setLocalZOrder(int z) {
    if (z == localZOrder_) return;
    localZOrder_ = z;
    if (parent_ == nullptr) return;
    auto& siblings = parent_->children_;
    // Taken out before reinsertion, as the new z would leave the list unsorted for the binary
    // search. The parent's reference carries over, so there is no retain or release. With A, B, C
    // all at z 0, moving A to 1 and back to 0 gives B, C, A: the old place is not restored.
    siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    orderOfArrival_ = nextOrderOfArrival();
    parent_->insertChild(this);
}

// Geometry --------------------------------------------------------------------------------------------------

const AffineTransform& Node::getNodeToParentTransform() const {
    // The cache depends on this node's own properties alone, so moving a parent does not make it
    // stale. Any new property used below must mark it dirty in its setter. The reference returned
    // is to the cache, whose contents change at the next rebuild.
    if (!transformDirty_) return nodeToParent_;
    // Local point -> minus anchor -> scale -> shear -> rotate clockwise -> plus position.
    const float rx = degreesToRadians(rotationSkewX_);
    const float ry = degreesToRadians(rotationSkewY_);
    // The first pair is where the X axis goes, the second where the Y axis goes. At 90 degrees for
    // both, (1, 0) becomes (0, -1), a clockwise turn with Y pointing up.
    const AffineTransform rotate{std::cos(ry), -std::sin(ry), std::sin(rx), std::cos(rx), 0, 0};
    const AffineTransform shear{
        1, std::tan(degreesToRadians(skewY_)), std::tan(degreesToRadians(skewX_)), 1, 0, 0};
    const Vec2 anchor = getAnchorPointInPoints();
    // The transform written last is applied first. For a 100 x 50 node anchored at (0.5, 0.5),
    // scaled by 2, unrotated and placed at (10, 20), the corner (0, 0) becomes (-50, -25), then
    // (-100, -50), then (-90, -30).
    nodeToParent_ = AffineTransform::translation(position_.x, position_.y)
                        .after(rotate)
                        .after(shear)
                        .after(AffineTransform::scaling(scaleX_, scaleY_))
                        .after(AffineTransform::translation(-anchor.x, -anchor.y));
    transformDirty_ = false;
    return nodeToParent_;
}

AffineTransform Node::getNodeToWorldTransform() const {
    AffineTransform transform = getNodeToParentTransform();
    for (const Node* node = parent_; node != nullptr; node = node->parent_) {
        // Each step wraps the result so far in the next ancestor's transform. The product is
        // computed afresh on every call, so it needs no invalidation when an ancestor moves.
        transform = node->getNodeToParentTransform().after(transform);
    }
    return transform;
}

Vec2 Node::convertToNodeSpace(const Vec2& worldPoint) const {
    return getWorldToNodeTransform().apply(worldPoint);
}

Vec2 Node::convertToWorldSpace(const Vec2& nodePoint) const {
    return getNodeToWorldTransform().apply(nodePoint);
}

Vec2 Node::convertToNodeSpaceAR(const Vec2& worldPoint) const {
    return convertToNodeSpace(worldPoint) - getAnchorPointInPoints();
}

Vec2 Node::convertToWorldSpaceAR(const Vec2& nodePoint) const {
    // The anchor offset is in node units, so it is added before the transform and gets scaled and
    // rotated with the point.
    return convertToWorldSpace(nodePoint + getAnchorPointInPoints());
}

Rect Node::getBoundingBox() const {
    return getNodeToParentTransform().apply(Rect(0, 0, contentSize_.width, contentSize_.height));
}

// Lifecycle -------------------------------------------------------------------------------------------------

void Node::onEnter() {
    // Set before the children are walked, so that a child added by a hook meanwhile is entered by
    // addChild().
    running_ = true;
    // A node entering under a paused parent waits with it; anywhere else it runs.
    if (parent_ != nullptr && parent_->isPaused()) {
        // The node's paused state is settled before its children enter, because each of them reads
        // it from its parent; that is how a pause spreads down a whole subtree as it enters.
        pause();
    } else {
        resume();
    }
    for (const RefPtr<Node>& child : retainedCopy(children_)) {
        // Skips a child that a sibling's hook has removed, or removed and added again, in which
        // case addChild() has entered it already.
        if (child->parent_ == this && !child->running_) child->onEnter();
    }
}

void Node::onExit() {
    // Children leave first, while this node still counts as running. Its actions and timers are
    // then paused rather than removed, so a node detached without cleanup can pick them up when it
    // enters again.
    for (const RefPtr<Node>& child : retainedCopy(children_)) {
        if (child->parent_ == this && child->running_) child->onExit();
    }
    pause();
    running_ = false;
}

void Node::cleanup() {
    RefPtr<Node> keep(this);  // stopping its actions may drop the last reference to it
    NodeRuntime::actions().removeAllActionsFromTarget(this);
    NodeRuntime::timers().unscheduleAllForTarget(this);
    NodeRuntime::listeners().removeEventListenersForTarget(this);
    // Reaches the whole subtree, running or not, and leaves the tree itself as it is.
    for (const RefPtr<Node>& child : retainedCopy(children_)) child->cleanup();
}

// Actions ---------------------------------------------------------------------------------------------------

Action* Node::runAction(Action* action) {
    if (action == nullptr) return nullptr;
    // Both flags matter: a new node has paused_ false although it is in no scene yet. Its action
    // is handed over as paused and starts when onEnter() resumes the node.
    NodeRuntime::actions().addAction(action, this, !running_ || paused_);
    return action;
}

void Node::stopAllActions() {
    NodeRuntime::actions().removeAllActionsFromTarget(this);
}

void Node::stopAction(Action* action) {
    NodeRuntime::actions().removeAction(action);
}

void Node::stopActionByTag(int tag) {
    NodeRuntime::actions().removeActionByTag(tag, this);
}

void Node::stopAllActionsByTag(int tag) {
    NodeRuntime::actions().removeAllActionsByTag(tag, this);
}

Action* Node::getActionByTag(int tag) const {
    return NodeRuntime::actions().getActionByTag(tag, this);
}

std::size_t Node::getNumberOfRunningActions() const {
    return NodeRuntime::actions().getNumberOfRunningActionsInTarget(this);
}

// Schedules -------------------------------------------------------------------------------------------------

void Node::schedule(const ScheduleCallback& callback, double intervalSeconds, unsigned repeat,
                    double delaySeconds, const std::string& key) {
    // Follows the same rule as runAction(): a timer set on a node outside the scene is held until
    // the node enters.
    NodeRuntime::timers().schedule(callback, this, intervalSeconds, repeat, delaySeconds,
                                   !running_ || paused_, key);
}

void Node::schedule(const ScheduleCallback& callback, double intervalSeconds, const std::string& key) {
    schedule(callback, intervalSeconds, kRepeatForever, 0, key);
}

void Node::scheduleOnce(const ScheduleCallback& callback, double delaySeconds, const std::string& key) {
    // Zero extra repeats means a single call: a delay of 2 gives one call after 2 seconds and then
    // nothing.
    schedule(callback, 0, 0, delaySeconds, key);
}

void Node::unschedule(const std::string& key) {
    NodeRuntime::timers().unschedule(key, this);
}

void Node::unscheduleAllCallbacks() {
    NodeRuntime::timers().unscheduleAllForTarget(this);
}

bool Node::isScheduled(const std::string& key) const {
    return NodeRuntime::timers().isScheduled(key, this);
}

// Pausing ---------------------------------------------------------------------------------------------------

void Node::pause() {
    // Besides telling the managers, the flag decides how later actions and timers start and what
    // state entering children take. Children already in the scene are not touched.
    paused_ = true;
    NodeRuntime::actions().pauseTarget(this);
    NodeRuntime::timers().pauseTarget(this);
}

void Node::resume() {
    paused_ = false;
    NodeRuntime::actions().resumeTarget(this);
    NodeRuntime::timers().resumeTarget(this);
}

void Node::pauseRecursively() {
    pause();
    for (const RefPtr<Node>& child : retainedCopy(children_)) child->pauseRecursively();
}

void Node::resumeRecursively() {
    // Resumes every descendant, including those that were paused individually beforehand.
    resume();
    for (const RefPtr<Node>& child : retainedCopy(children_)) child->resumeRecursively();
}

// Drawing ---------------------------------------------------------------------------------------------------

DrawState Node::childState(const DrawState& parentState) const {
    DrawState state;
    // A local point goes through this node's transform first, then through the parent's. The
    // parent state already combines all levels above, so one product per node is enough.
    state.nodeToWorld = parentState.nodeToWorld.after(getNodeToParentTransform());
    state.opacity = multiplyChannel(opacity_, parentState.opacity);
    state.color = {multiplyChannel(color_.r, parentState.color.r),
                   multiplyChannel(color_.g, parentState.color.g),
                   multiplyChannel(color_.b, parentState.color.b)};
    return state;
}

void Node::visit(Renderer& renderer, const DrawState& parentState) {
    // Returns before the children are reached, so hiding a node hides its whole subtree.
    if (!visible_) return;
    const DrawState state = childState(parentState);
    // The list is sorted by z, so the first child that is not negative splits it in two. With z
    // values -2, -1, 0, 3 the first two are drawn, then this node, then the last two. The
    // iterators are live, so draw() must not add, remove or reorder this node's children.
    auto firstAbove =
        std::find_if(children_.begin(), children_.end(), [](Node* c) { return c->localZOrder_ >= 0; });
    for (auto it = children_.begin(); it != firstAbove; ++it) (*it)->visit(renderer, state);
    draw(renderer, state);
    for (auto it = firstAbove; it != children_.end(); ++it) (*it)->visit(renderer, state);
}

void Node::draw(Renderer&, const DrawState&) {}

// Mirrors the order of visit() but ignores visibility, so hidden nodes reach the visitor too. A
// false result is passed up through every level and ends the whole walk. The visitor must not
// change the child lists being walked.
bool Node::walkDrawOrder(const std::function<bool(Node*)>& visitor) {
    auto firstAbove =
        std::find_if(children_.begin(), children_.end(), [](Node* c) { return c->localZOrder_ >= 0; });
    for (auto it = children_.begin(); it != firstAbove; ++it) {
        if (!(*it)->walkDrawOrder(visitor)) return false;
    }
    if (!visitor(this)) return false;
    for (auto it = firstAbove; it != children_.end(); ++it) {
        if (!(*it)->walkDrawOrder(visitor)) return false;
    }
    return true;
}

}  // namespace engine
