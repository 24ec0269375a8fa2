/*
 * Gives a view its touch listener, its hit tests, its throttled sounds and its popups' opening and
 * closing animations. Entering the tree installs the listener and a repeating tick, and leaving
 * stops the tick. The UI node stored by addUINode is what the popup code animates: addSUINode
 * attaches a popup and hands its UI node to popIn, while removeSUINode marks the popup as closing,
 * shrinks that same node or its children, and only then runs the callback and detaches the popup.
 * A popup without a stored UI node therefore appears and disappears without the scaling.
 */
#include "game/framework/base_view.h"

#include <utility>

#include "engine/action/action_ease.h"
#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/fade_to.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/sprite.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sound_manager.h"
#include "game/stage/screen_metrics.h"
#include "game/stage/touch_forwarder.h"

namespace {

// Shared by onEnter and onExit, so that leaving stops exactly the tick that entering scheduled.
constexpr const char* kEffectTickKey = "updateEffect";

// Nodes that a hit test refuses whatever the point: hidden, fully transparent, or under a hidden ancestor.
bool refusesHits(const engine::Node* node) {
    // The null test must come first, since the later ones dereference the node; both hit tests
    // rely on it to accept null.
    return node == nullptr || !node->isVisible() || node->getOpacity() == 0 ||
           !ScreenMetrics::getScreenNodeVisible(node);
}

// A bounding box is expressed in the parent's coordinates, so the point is converted to the
// parent's space and not to the node's own. A node without a parent is tested against the world
// point as it is.
engine::Vec2 toParentSpace(const engine::Node* node, const engine::Vec2& worldPoint) {
    const engine::Node* parent = node->getParent();
    return parent != nullptr ? parent->convertToNodeSpace(worldPoint) : worldPoint;
}

// Back-out easing overshoots the target scale a little before settling on it.
engine::ActionInterval* popTo(double seconds, float scaleX, float scaleY) {
    return engine::EaseBackOut::create(engine::ScaleTo::create(seconds, scaleX, scaleY));
}

// Back-in easing swells the node slightly before it collapses to zero.
engine::ActionInterval* shrink(double seconds) {
    return engine::EaseBackIn::create(engine::ScaleTo::create(seconds, 0));
}

}  // namespace

BaseView::~BaseView() = default;

bool BaseView::init() {
    onRun();
    return true;
}

void BaseView::onEnter() {
    // onExit leaves touchListener_ set, so a view entering again must let go of the old listener
    // before the member is overwritten.
    dropListener(touchListener_);
    touchListener_ = makeTouchListener();
    engine::Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(
        touchListener_.get(), this);
    schedule([this](double elapsed) { updateEffect(static_cast<float>(elapsed)); }, kEffectTickSeconds,
             kRepeatForever, 0, kEffectTickKey);
    engine::Node::onEnter();
}

void BaseView::onExit() {
    unschedule(kEffectTickKey);
    engine::Node::onExit();
}

void BaseView::updateEffect(float) {
    // Counts ticks, not seconds, and only while the view is entered; onPlayEffect compares and
    // restarts the count.
    ++effectTick_;
}

void BaseView::onRun() {}

bool BaseView::onTouchBegan(engine::Touch*, engine::Event*) {
    return false;
}

void BaseView::onTouchMoved(engine::Touch*, engine::Event*) {}

void BaseView::onTouchEnded(engine::Touch*, engine::Event*) {}

// Whatever a view does on release also happens when the touch is cancelled.
void BaseView::onTouchCancelled(engine::Touch* touch, engine::Event* event) {
    onTouchEnded(touch, event);
}

engine::Node* BaseView::getClickNode() const {
    return clickNode_.get();
}
void BaseView::setClickNode(engine::Node* node) {
    clickNode_ = node;
}
engine::Node* BaseView::getUINode() const {
    return uiNode_.get();
}
void BaseView::setUINode(engine::Node* node) {
    uiNode_ = node;
}
engine::Node* BaseView::getUIBgNode() const {
    return uiBgNode_.get();
}
void BaseView::setUIBgNode(engine::Node* node) {
    uiBgNode_ = node;
}
// A null node adds no child but still clears the stored UI node, after which getUIChild finds
// nothing.
void BaseView::addUINode(engine::Node* ui) {
    if (ui != nullptr) addChild(ui);
    setUINode(ui);
}
void BaseView::addScreenNodes(engine::Node* background, engine::Node* ui) {
    if (background != nullptr) addChild(background);
    setUIBgNode(background);
    addUINode(ui);
}

void BaseView::loadScreenNodes(const std::string& backgroundFile, const std::string& uiFile, int uiAlign,
                               ScreenUI ui) {
    // The background is always centred and covers the design size, whereas the UI is fitted and
    // aligned as the caller asks.
    engine::Node* background = ReaderManager::getNodeFromStudio(
        backgroundFile, ALIGN_CENTER, SCALE_COVER, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    engine::Node* foreground =
        ui == ScreenUI::Looping
            ? ReaderManager::getActionNodeFromStudio(uiFile, uiAlign, SCALE_FIT, true)
            : ReaderManager::getNodeFromStudio(uiFile, uiAlign, SCALE_FIT, ScreenMetrics::kDesignWidth,
                                               ScreenMetrics::kDesignHeight);
    addScreenNodes(background, foreground);
}

engine::Node* BaseView::getUIChild(const std::string& name) const {
    engine::Node* ui = getUINode();
    return ui != nullptr ? ui->getChildByName(name) : nullptr;
}

engine::Node* BaseView::getCallbackNode() const {
    return callbackNode_.get();
}
void BaseView::setCallbackNode(engine::Node* node) {
    callbackNode_ = node;
}
bool BaseView::getIsClose() const {
    return isClose_;
}
void BaseView::setIsClose(bool closing) {
    isClose_ = closing;
}

engine::EventListenerTouchOneByOne* BaseView::makeTouchListener() {
    return TouchForwarder::make(this);
}

void BaseView::dropListener(engine::RefPtr<engine::EventListenerTouchOneByOne>& listener) {
    TouchForwarder::drop(listener);
}

// Acts on the current listener only: it does nothing before the first onEnter, and onEnter does
// not repeat the setting for the listener it makes later.
void BaseView::clearEvent(bool off) {
    if (touchListener_) touchListener_->setEnabled(!off);
}

void BaseView::onPlayEffect(const std::string& file) {
    // A sound asked for too soon is dropped, not queued, and leaves the count running, so repeated
    // requests cannot postpone the next sound.
    if (effectTick_ < kEffectTicksBetweenSounds) return;
    SoundManager::getInstance()->onPlayEffect(file);
    effectTick_ = 0;
}

// A shadow is paired with its tool by tag: for a tool tagged 5 it is the first sibling named
// kShadowName that is also tagged 5. Tools sharing a tag under one parent would get the same
// shadow.
engine::Node* BaseView::getYingZi(engine::Node* tool) const {
    if (tool == nullptr || tool->getParent() == nullptr) return nullptr;
    for (engine::Node* sibling : tool->getParent()->getChildren()) {
        if (sibling->getName() == kShadowName && sibling->getTag() == tool->getTag()) return sibling;
    }
    return nullptr;
}

void BaseView::addGrayLayer() {
    engine::Sprite* gray = engine::Sprite::create(kGrayLayerPicture);
    if (gray == nullptr) return;
    // removeSUINode finds the layer by this name to fade it out.
    gray->setName(kGrayLayerName);
    addChild(gray);
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    gray->setPosition(window.width / 2, window.height / 2);
    const engine::Size picture = gray->getContentSize();
    // Guards the divisions. A 64 by 64 picture in a 1280 by 720 window is scaled by 20 and 11.25.
    if (picture.width > 0 && picture.height > 0) {
        gray->setScale(window.width / picture.width, window.height / picture.height);
    }
    gray->setOpacity(0);
    gray->runAction(engine::FadeTo::create(kGrayFadeSeconds, 255));
}

bool BaseView::getIsClickNode(engine::Node* node, const engine::Vec2& worldPoint) const {
    if (refusesHits(node)) return false;
    return node->getBoundingBox().containsPoint(toParentSpace(node, worldPoint));
}

// Widens the touch to a square, for targets that are hard to hit. A point at (100, 100) with side
// 40 covers 80 to 120 on both axes, so a box starting at x = 110 can still be hit. The side is
// measured in the parent's units.
bool BaseView::getIsClickNodeRect(engine::Node* node, const engine::Vec2& worldPoint, float side) const {
    if (refusesHits(node)) return false;
    const engine::Vec2 centre = toParentSpace(node, worldPoint);
    const engine::Rect square(centre.x - side / 2, centre.y - side / 2, side, side);
    return node->getBoundingBox().intersectsRect(square);
}

void BaseView::addSUINode(engine::Node* popup, ADD_UI_TYPE type) {
    if (popup == nullptr) return;
    addChild(popup);
    auto* view = dynamic_cast<BaseView*>(popup);
    if (view != nullptr && view->getUINode() != nullptr) popIn(view->getUINode(), type);
}

void BaseView::popIn(engine::Node* popupUINode, ADD_UI_TYPE type) {
    if (type != ADD_UI_CHILDREN) {
        // Read before the scale is zeroed, because these values are the animation's target.
        const float scaleX = popupUINode->getScaleX();
        const float scaleY = popupUINode->getScaleY();
        popupUINode->setScale(0);
        popupUINode->runAction(popTo(kPopWholeSeconds, scaleX, scaleY));
        return;
    }
    int k = 0;
    for (engine::Node* child : popupUINode->getChildren()) {
        const float scaleX = child->getScaleX();
        const float scaleY = child->getScaleY();
        child->setScale(0);
        if (k == 0) {
            child->runAction(popTo(kPopWholeSeconds, scaleX, scaleY));
        } else {
            // The first child pops alone, and the others follow one pitch apart: child 1 starts
            // after kPopWholeSeconds, child 2 one pitch later, child 3 two pitches later.
            const double wait = kPopWholeSeconds + (k - 1) * kPopChildPitchSeconds;
            child->runAction(engine::Sequence::create(
                {engine::DelayTime::create(wait), popTo(kPopChildSeconds, scaleX, scaleY)}));
        }
        ++k;
    }
}

void BaseView::removeSUINode(engine::Node* popup, ADD_UI_TYPE type, std::function<void()> callback) {
    if (popup == nullptr) return;
    auto* view = dynamic_cast<BaseView*>(popup);
    if (view == nullptr) {
        engine::Log::warning("VIEW", "popup \"" + popup->getName() + "\" is no view; removed at once");
        if (callback) callback();
        popup->removeFromParent();
        return;
    }
    // A second request during the closing animation is ignored, and its callback is never run.
    if (view->getIsClose()) return;
    view->setIsClose(true);

    // The popup is held until its own removal, whichever node runs the closing call.
    engine::RefPtr<engine::Node> held(popup);
    // The callback runs while the popup is still attached; removal comes last.
    auto finish = [held, callback = std::move(callback)]() {
        if (callback) callback();
        held->removeFromParent();
    };
    // The fade runs beside the shrinking and nothing waits for it; the UI animation alone decides
    // when the popup goes.
    if (engine::Node* gray = popup->getChildByName(kGrayLayerName)) {
        gray->runAction(engine::FadeTo::create(kGrayFadeSeconds, 0));
    }
    engine::Node* popupUINode = view->getUINode();
    if (popupUINode == nullptr) {
        // With nothing to animate, the callback and the removal happen before this call returns.
        finish();
        return;
    }
    if (type != ADD_UI_CHILDREN) {
        popupUINode->runAction(engine::Sequence::create(
            {shrink(kPopWholeSeconds), engine::CallFunc::create(std::move(finish))}));
        return;
    }
    const double removeAfter = popOutChildren(popupUINode);
    // The children shrink separately, so one timer on the popup itself stands for the end of them
    // all.
    popup->runAction(engine::Sequence::create(
        {engine::DelayTime::create(removeAfter), engine::CallFunc::create(std::move(finish))}));
}

// Shrinks the children in reverse order and returns the delay before removal. With four children,
// child 3 starts at once, child 2 after one pitch, child 1 after two, and child 0 last.
double BaseView::popOutChildren(engine::Node* popupUINode) {
    const auto& children = popupUINode->getChildren();
    const int n = static_cast<int>(children.size());
    for (int k = 0; k < n; ++k) {
        const int i = n - 1 - k;
        engine::Node* child = children[static_cast<std::size_t>(k)];
        // Tested before k == 0, so an only child shrinks at once instead of waiting for others.
        if (i == 0) {
            child->runAction(shrink(kPopChildSeconds));
        } else if (k == 0) {
            // This is the moment child 1 finishes: it starts after n - 2 pitches and takes
            // kPopChildSeconds.
            const double wait = (n - 2) * kPopChildPitchSeconds + kPopChildSeconds;
            child->runAction(
                engine::Sequence::create({engine::DelayTime::create(wait), shrink(kPopWholeSeconds)}));
        } else {
            child->runAction(engine::Sequence::create(
                {engine::DelayTime::create(i * kPopChildPitchSeconds), shrink(kPopChildSeconds)}));
        }
    }
    // The first child's wait plus its own kPopWholeSeconds; with four children, two pitches and
    // both durations. It must stay in step with the waits above, or the popup would vanish
    // mid-animation or linger.
    return (n - 2) * kPopChildPitchSeconds + kPopWholeSeconds + kPopChildSeconds;
}
