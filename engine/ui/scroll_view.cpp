/*
 * Shows part of a container node through the view's rectangle and moves it by finger, by call or
 * in timed steps. Touches run from onTouchBegan through onTouchMoved to endTouch; drags, offset
 * calls and animation steps all move the content through moveContentTo, which tells the delegate.
 * A bounceable view may leave its limits and is brought back by the same timed scroll.
 * prepareContent runs before limits are computed, so a subclass can build its content late.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>

#include "engine/app/director.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/event/touch.h"
#include "engine/render/renderer.h"
#include "engine/ui/scroll_view_delegate.h"

namespace engine {
namespace {
const char* const kAnimatedScrollKey = "scroll_view_animated_scroll";

// The upper bound is applied first so that low wins. With a view of 100 and content of 300, low is
// -200 and high 0, so 20 becomes 0 and -250 becomes -200. Content of 60 gives low 40, and each
// value becomes 40.
float clampAxis(float value, float low, float high) {
    // Content smaller than the view has low above high: it then sits at low (the view's top or right).
    return std::max(std::min(value, high), low);
}
}  // namespace

ScrollView* ScrollView::create(const Size& viewSize, Node* container) {
    ScrollView* view = createAutoreleased<ScrollView>();
    if (view == nullptr) return nullptr;
    view->setViewSize(viewSize);
    if (container != nullptr) view->setContainer(container);
    return view;
}

bool ScrollView::init() {
    setContainer(nullptr);
    return true;
}

void ScrollView::setDirection(Direction direction) {
    direction_ = direction;
}

void ScrollView::setViewSize(const Size& size) {
    // Qualified because this class's own setContentSize would size the container instead.
    Node::setContentSize(size);
}

void ScrollView::setContentSize(const Size& size) {
    container_->setContentSize(size);
}

void ScrollView::setContainer(Node* container) {
    if (container == nullptr) container = Node::create();
    if (container == container_) return;
    if (container_ != nullptr) Node::removeChild(container_, true);
    container_ = container;
    container->setAnchorPoint(Vec2(0, 0));
    container->setPosition(Vec2(0, 0));
    // The overridden addChild would add the container to itself, hence the base version.
    Node::addChild(container, 0);
}

void ScrollView::addChild(Node* child, int localZOrder) {
    container_->addChild(child, localZOrder);
}

Vec2 ScrollView::getContentOffset() const {
    return container_->getPosition();
}

// The container's scale counts: a view 100 high over content 150 high at scale 2 gives 100 - 300 =
// -200.
Vec2 ScrollView::minContainerOffset() {
    prepareContent();
    const Size view = getViewSize();
    const Size content = container_->getContentSize();
    return Vec2(view.width - content.width * container_->getScaleX(),
                view.height - content.height * container_->getScaleY());
}

// An axis that does not scroll passes through unclamped, so a call can still shift the content
// along it.
Vec2 ScrollView::clampedOffset(const Vec2& offset) {
    const Vec2 low = minContainerOffset();
    const Vec2 high = maxContainerOffset();
    return Vec2(scrollsAlongX() ? clampAxis(offset.x, low.x, high.x) : offset.x,
                scrollsAlongY() ? clampAxis(offset.y, low.y, high.y) : offset.y);
}

void ScrollView::setContentOffset(const Vec2& offset, bool animated) {
    if (animated) {
        setContentOffsetInDuration(offset, kAnimatedScrollSeconds);
        return;
    }
    // A running animation would overwrite this offset at its next step.
    stopAnimatedScroll();
    prepareContent();
    moveContentTo(bounceable_ ? offset : clampedOffset(offset));
}

void ScrollView::setContentOffsetInDuration(const Vec2& offset, double seconds) {
    prepareContent();
    const Vec2 target = bounceable_ ? offset : clampedOffset(offset);
    // Written this way the test also catches NaN. A zero duration must not reach
    // stepAnimatedScroll, which divides by it.
    if (!(seconds > 0)) {
        stopAnimatedScroll();
        moveContentTo(target);
        return;
    }
    scrollFrom_ = getContentOffset();
    scrollTo_ = target;
    scrollSeconds_ = seconds;
    scrollElapsed_ = 0;
    schedule([this](double elapsed) { stepAnimatedScroll(elapsed); }, 0, kAnimatedScrollKey);
}

// Progress is capped at 1, so a late step lands on the target. Over 0.15 seconds from 0 to -50,
// 0.06 seconds elapsed gives t = 0.4 and an offset of -20.
void ScrollView::stepAnimatedScroll(double seconds) {
    scrollElapsed_ += seconds;
    const auto t = static_cast<float>(std::min(1.0, scrollElapsed_ / scrollSeconds_));
    moveContentTo(scrollFrom_ + (scrollTo_ - scrollFrom_) * t);
    if (t >= 1) stopAnimatedScroll();
}

void ScrollView::stopAnimatedScroll() {
    unschedule(kAnimatedScrollKey);
}

void ScrollView::moveContentTo(const Vec2& offset) {
    if (offset == container_->getPosition()) return;
    container_->setPosition(offset);
    if (delegate_ != nullptr) delegate_->scrollViewDidScroll(this);
}

// Touches
// ----------------------------------------------------------------------------------------------------

void ScrollView::setTouchEnabled(bool enabled) {
    if (enabled == touchEnabled_) return;
    touchEnabled_ = enabled;
    EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
    if (!enabled) {
        dispatcher->removeEventListener(listener_.get());
        return;
    }
    // The listener is built once and kept while disabled for reuse. Its lambdas call the virtual
    // handlers, so a subclass's overrides run.
    if (!listener_) {
        listener_ = EventListenerTouchOneByOne::create();
        listener_->setSwallowTouches(false);
        listener_->onTouchBegan = [this](Touch* touch, Event* event) { return onTouchBegan(touch, event); };
        listener_->onTouchMoved = [this](Touch* touch, Event* event) { onTouchMoved(touch, event); };
        listener_->onTouchEnded = [this](Touch* touch, Event* event) { onTouchEnded(touch, event); };
        listener_->onTouchCancelled = [this](Touch* touch, Event* event) { onTouchCancelled(touch, event); };
    }
    if (isRunning()) dispatcher->addEventListenerWithSceneGraphPriority(listener_.get(), this);
}

void ScrollView::onEnter() {
    Node::onEnter();
    prepareContent();
    // Cleanup unregisters the listener; a view that comes back registers it again.
    if (touchEnabled_ && !listener_->isRegistered()) {
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener_.get(),
                                                                                              this);
    }
}

bool ScrollView::isShownInScene() const {
    for (const Node* node = this; node != nullptr; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

Rect ScrollView::getViewRectInWorld() const {
    const Size view = getViewSize();
    return getNodeToWorldTransform().apply(Rect(0, 0, view.width, view.height));
}

bool ScrollView::onTouchBegan(Touch* touch, Event*) {
    prepareContent();
    if (!isShownInScene() || !getViewRectInWorld().containsPoint(touch->getLocation())) return false;
    // A touch catches content that is still moving, so that animation and finger do not both set
    // the offset.
    stopAnimatedScroll();
    touching_ = true;
    dragging_ = false;
    touchStart_ = touch->getLocation();
    lastTouch_ = touchStart_;
    return true;
}

void ScrollView::onTouchMoved(Touch* touch, Event*) {
    if (!touching_) return;
    const Vec2 location = touch->getLocation();
    if (!dragging_) {
        // lastTouch_ stays at the start until the drag begins, so the first step covers the whole
        // distance. On an unscaled view a move to 6 pixels does nothing, and the next to 12 shifts
        // the content by 12.
        if (location.distance(touchStart_) < kDragThresholdPixels) return;
        dragging_ = true;
    }
    // The finger's travel in the view's own units, so a scaled view follows it exactly.
    Vec2 travel = convertToNodeSpace(location) - convertToNodeSpace(lastTouch_);
    lastTouch_ = location;
    if (!scrollsAlongX()) travel.x = 0;
    if (!scrollsAlongY()) travel.y = 0;
    const Vec2 target = getContentOffset() + travel;
    moveContentTo(bounceable_ ? target : clampedOffset(target));
}

void ScrollView::onTouchEnded(Touch*, Event*) {
    endTouch();
}

void ScrollView::onTouchCancelled(Touch*, Event*) {
    endTouch();
}

void ScrollView::endTouch() {
    if (!touching_) return;
    touching_ = false;
    dragging_ = false;
    if (!bounceable_) return;
    // Only content outside its limits moves: an offset of 30 above a limit of 0 returns to 0. A
    // plain tap does this too if a call left the content outside.
    const Vec2 inside = clampedOffset(getContentOffset());
    if (inside != getContentOffset()) setContentOffsetInDuration(inside, kAnimatedScrollSeconds);
}

// Drawing
// ----------------------------------------------------------------------------------------------------

void ScrollView::visit(Renderer& renderer, const DrawState& parentState) {
    if (!isVisible()) return;
    prepareContent();
    if (!clipping_) {
        Node::visit(renderer, parentState);
        return;
    }
    const Size view = getViewSize();
    // The view's box goes through its own transform and then the parent's, so the clip follows a
    // moved or scaled view. The push must be paired with the pop, or later nodes would be clipped
    // too.
    const Rect clip =
        parentState.nodeToWorld.after(getNodeToParentTransform()).apply(Rect(0, 0, view.width, view.height));
    renderer.pushClipRect(clip);
    Node::visit(renderer, parentState);
    renderer.popClipRect();
}

ScrollView::ScrollView() = default;
ScrollView::~ScrollView() = default;

}  // namespace engine
