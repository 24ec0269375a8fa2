/*
 * Puts hand and marker hints on the effect layer to point out nodes or paths. Positions are turned
 * from the target's parent's space into world space once, when a hint is made, and used unchanged
 * as positions on the layer, so a hint does not follow a target that moves later. Hints are found
 * again by their name on the layer; the markers are also paired with their targets in guides_, so
 * that one target's marker can be removed alone.
 */
#include "game/framework/head_manager.h"

#include <algorithm>
#include <memory>
#include <string>

#include "engine/action/animate.h"
#include "engine/action/ease_curve.h"
#include "engine/action/jump_by.h"
#include "engine/action/move_to.h"
#include "engine/action/place.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/scene/animation.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "engine/scene/sprite_frame.h"
#include "game/stage/effect_layer.h"
#include "game/stage/screen_metrics.h"

namespace {
const char* const kClickPicture1 = "head_click1.png";
const char* const kClickPicture2 = "head_click2.png";
const char* const kMovePicture = "head_move.png";
const char* const kGuidePicture = "head_guide.png";
// Lookup keys on the effect layer: removal and hiding find a hint by its name, so each kind needs
// its own.
const char* const kClickName = "click_head";
const char* const kMoveName = "move_head";
const char* const kGuideName = "tishiquan_head";
const char* const kCircleName = "circle_head";

/// The fingertip of the tapping picture.
const engine::Vec2 kClickAnchor(0.25f, 0.7f);
/// The fingertip of the pointing picture is its top-left corner.
const engine::Vec2 kMoveAnchor(0.0f, 1.0f);
/// The marker stands on its spot.
const engine::Vec2 kGuideAnchor(0.5f, 0.0f);

// Callers must leave on false before touching the node; `hint` is the calling method's name for
// the log.
bool checkNode(const engine::Node* node, const char* hint) {
    if (node != nullptr) return true;
    engine::Log::warning("HINT", std::string(hint) + ": no target node");
    return false;
}

/// A point of the node's parent's space in world space; a node without a parent is taken as in world space.
engine::Vec2 parentToWorld(const engine::Node* node, const engine::Vec2& point) {
    const engine::Node* parent = node->getParent();
    return parent != nullptr ? parent->convertToWorldSpace(point) : point;
}

/// Where the tapping hand goes on the target, in the target's parent's space.
engine::Vec2 clickSpot(const engine::Node* node, HEADPOSITION position) {
    // The position is where the anchor sits, so a corner or edge is reached by shares of the
    // scaled size. With position (100, 50), anchor (0.5, 0.5) and scaled size 80 by 40, the bottom
    // left is (60, 30) and the right edge's middle (140, 50). Other values of `position` give the
    // anchor's own place.
    const engine::Vec2 p = node->getPosition();
    const engine::Vec2 anchor = node->getAnchorPoint();
    const float w = node->getContentSize().width * node->getScaleX();
    const float h = node->getContentSize().height * node->getScaleY();
    switch (position) {
        case HEAD_BOTTOM_LEFT:
            return {p.x - anchor.x * w, p.y - anchor.y * h};
        case HEAD_RIGHT:
            return {p.x + (1 - anchor.x) * w, p.y + (0.5f - anchor.y) * h};
        case HEAD_CENTER:
            return {p.x + (0.5f - anchor.x) * w, p.y + (0.5f - anchor.y) * h};
        default:
            return p;
    }
}

engine::Action* tapping() {
    std::vector<engine::SpriteFrame*> frames;
    for (const char* picture : {kClickPicture1, kClickPicture2}) {
        // A picture that gives no frame is left out of the animation.
        if (engine::SpriteFrame* frame = engine::SpriteFrame::create(picture)) frames.push_back(frame);
    }
    engine::Animation* animation = engine::Animation::create(frames, HeadManager::kTapFrameSeconds, true);
    return engine::RepeatForever::create(engine::Animate::create(animation));
}

// Several hints may share a name, so the lookup is repeated until it finds none.
void removeAllNamed(const char* name) {
    engine::Node* layer = EffectLayer::getInstance();
    while (engine::Node* hint = layer->getChildByName(name)) hint->removeFromParent();
}
}  // namespace

// Takes away one hint at most, which is enough for the tapping and moving hands: their adders
// remove the earlier one first.
void HeadManager::removeHint(const char* name) {
    if (engine::Node* hint = EffectLayer::getInstance()->getChildByName(name)) hint->removeFromParent();
}

// The hint comes back without a parent, and the caller adds it to the layer. Null when the sprite
// cannot be made.
engine::Sprite* HeadManager::makeHint(const char* picture, const char* name, const engine::Vec2& anchor,
                                      const engine::Vec2& position) {
    engine::Sprite* hint = engine::Sprite::create(picture);
    if (hint == nullptr) return nullptr;
    hint->setName(name);
    hint->setAnchorPoint(anchor);
    hint->setScale(ScreenMetrics::getScreenSmallScale680_1024());
    hint->setPosition(position);
    return hint;
}

void HeadManager::addClickHead(engine::Node* node, HEADPOSITION position) {
    // The old hints go before the node is checked, so a null node still clears them.
    removeClickHead();
    removeMoveHead();
    removeGuideHead();
    if (!checkNode(node, "addClickHead")) return;
    const engine::Vec2 spot = parentToWorld(node, clickSpot(node, position));
    engine::Sprite* hand = makeHint(kClickPicture1, kClickName, kClickAnchor, spot);
    if (hand == nullptr) return;
    EffectLayer::getInstance()->addChild(hand, EffectLayer::kHeadZOrder);
    hand->runAction(tapping());
}

void HeadManager::removeClickHead() {
    removeHint(kClickName);
}

// A null node returns before the other overload runs, so the hints already shown stay.
void HeadManager::addMoveHead(engine::Node* node, const engine::Vec2& to) {
    if (!checkNode(node, "addMoveHead")) return;
    addMoveHead(parentToWorld(node, node->getPosition()), to);
}

void HeadManager::addMoveHead(const engine::Vec2& from, const engine::Vec2& to) {
    removeClickHead();
    removeMoveHead();
    removeGuideHead();
    engine::Sprite* hand = makeHint(kMovePicture, kMoveName, kMoveAnchor, from);
    if (hand == nullptr) return;
    // The slide starts fast and slows towards `to`; Place then puts the hand back at `from` at
    // once, so every round runs the same way.
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(
        {engine::EaseExponentialOut::create(engine::MoveTo::create(kSlideSeconds, to)),
         engine::Place::create(from)})));
    EffectLayer::getInstance()->addChild(hand, EffectLayer::kHeadZOrder);
}

void HeadManager::addMoveHead(engine::Node* from, engine::Node* to) {
    if (!checkNode(from, "addMoveHead") || !checkNode(to, "addMoveHead")) return;
    addMoveHead(parentToWorld(from, from->getPosition()), parentToWorld(to, to->getPosition()));
}

// Takes world points. Unlike the two-point overload it leaves the tapping hand and the markers
// alone; an empty path still removes the earlier moving hand.
void HeadManager::addMoveHead(const std::vector<engine::Vec2>& path) {
    removeMoveHead();
    if (path.empty()) {
        engine::Log::warning("HINT", "addMoveHead: an empty path shows no hand");
        return;
    }
    engine::Sprite* hand = makeHint(kMovePicture, kMoveName, kMoveAnchor, path.front());
    if (hand == nullptr) return;
    std::vector<engine::Action*> legs;
    // The first leg leads to the point where the hand already stands, so the first round opens
    // with a rest of one leg. In later rounds that leg brings the hand from the last point back to
    // the first: for A, B, C the rounds run A, B, C, A, B, C.
    for (const engine::Vec2& point : path) legs.push_back(engine::MoveTo::create(kPathLegSeconds, point));
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(legs)));
    EffectLayer::getInstance()->addChild(hand, EffectLayer::kHeadZOrder);
}

void HeadManager::removeMoveHead() {
    removeHint(kMoveName);
}

void HeadManager::setMoveHeadVisible(bool visible) {
    if (engine::Node* hand = EffectLayer::getInstance()->getChildByName(kMoveName)) hand->setVisible(visible);
}

// Earlier markers stay, so several targets can be marked at once; marking one node twice gives it
// two markers.
void HeadManager::addGuideHead(engine::Node* node) {
    if (!checkNode(node, "addGuideHead")) return;
    engine::Sprite* marker =
        makeHint(kGuidePicture, kGuideName, kGuideAnchor, parentToWorld(node, node->getPosition()));
    if (marker == nullptr) return;
    // Multiplies the window scale that makeHint has set, rather than replacing it.
    marker->setScale(marker->getScale() * kGuideScaleFactor);
    marker->setTag(node->getTag());
    EffectLayer::getInstance()->addChild(marker, EffectLayer::kHeadZOrder);
    forgetGoneGuides();
    // The pair holds references to both nodes, so a target stays in memory until its pair is
    // dropped, and comparing pointers cannot hit a new node at an old address.
    guides_.emplace_back(engine::RefPtr<engine::Node>(marker), engine::RefPtr<engine::Node>(node));
    // A jump with no offset ends where it began, so the repeats do not drift.
    marker->runAction(engine::RepeatForever::create(
        engine::JumpBy::create(kGuideJumpSeconds, engine::Vec2(), kGuideJumpHeight, 1)));
}

// Removes the oldest marker still shown for this node, one per call. Pairs whose marker has left
// the layer are dropped first, or such a pair could be matched in place of a visible marker.
void HeadManager::removeGuideHead(engine::Node* node) {
    if (!checkNode(node, "removeGuideHead")) return;
    forgetGoneGuides();
    // By the node itself: two targets may share a tag.
    for (auto guide = guides_.begin(); guide != guides_.end(); ++guide) {
        if (guide->second.get() != node) continue;
        guide->first->removeFromParent();
        guides_.erase(guide);
        // The erase has invalidated the iterator, so the loop must not go on.
        return;
    }
}

// A marker counts as gone when its parent is not the current effect layer, whether it was detached
// or sits on another one.
void HeadManager::forgetGoneGuides() {
    engine::Node* layer = EffectLayer::getInstance();
    guides_.erase(std::remove_if(guides_.begin(), guides_.end(),
                                 [layer](const auto& guide) { return guide.first->getParent() != layer; }),
                  guides_.end());
}

void HeadManager::removeGuideHead() {
    removeAllNamed(kGuideName);
    guides_.clear();
}

void HeadManager::addCircleHead(engine::Node* node) {
    removeCircleHead();
    if (!checkNode(node, "addCircleHead")) return;
    const engine::Vec2 p = node->getPosition();
    const float w = node->getContentSize().width;
    const float h = node->getContentSize().height;
    // Top first, then anticlockwise round the node and back to the top.
    const engine::Vec2 ring[] = {
        {p.x, p.y + h / 2}, {p.x - w / 4, p.y + h / 4}, {p.x - w / 2, p.y}, {p.x - w / 4, p.y - h / 4},
        {p.x, p.y - h / 2}, {p.x + w / 4, p.y - h / 4}, {p.x + w / 2, p.y}, {p.x + w / 4, p.y + h / 4}};
    std::vector<engine::Vec2> points;
    for (const engine::Vec2& point : ring) points.push_back(parentToWorld(node, point));
    engine::Sprite* hand = makeHint(kMovePicture, kCircleName, kMoveAnchor, points.front());
    if (hand == nullptr) return;
    std::vector<engine::Action*> legs;
    // Starts at 1 because the hand already stands on point 0; with eight points the last index, 8
    // % 8 = 0, closes the loop without a jump.
    for (std::size_t i = 1; i <= points.size(); ++i) {
        legs.push_back(engine::MoveTo::create(kCircleLegSeconds, points[i % points.size()]));
    }
    hand->runAction(engine::RepeatForever::create(engine::Sequence::create(legs)));
    EffectLayer::getInstance()->addChild(hand, EffectLayer::kHeadZOrder);
}

void HeadManager::removeCircleHead() {
    removeAllNamed(kCircleName);
}
