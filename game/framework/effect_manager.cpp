/*
 * Plays short ready-made animations on nodes handed in by the caller, and puts particles, a flash
 * and flying labels on the effect layer. The manager keeps no state of its own: a running effect
 * exists only as actions on its node, so stopping those actions ends it. Some scale effects are
 * told the resting scale and stop what is running, while others read the scale from the node at
 * the call and therefore need a node at rest. Flash and label remove themselves when they are
 * done.
 */
#include "game/framework/effect_manager.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/fade_to.h"
#include "engine/action/jump_by.h"
#include "engine/action/move_to.h"
#include "engine/action/remove_self.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_to.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/label.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "game/framework/sound_manager.h"
#include "game/stage/effect_layer.h"
#include "game/stage/screen_metrics.h"

namespace {
const char* const kSparklePrefix = "sanhua";
const char* const kSparkleSuffix = ".plist";
const char* const kSparkleSound = "dress.mp3";
const char* const kToolSound = "daojuchuxian.mp3";
const char* const kFlashPicture = "printscreen/effect.png";
const char* const kFlashSound = "printscreen/xiangji.mp3";
const char* const kOpenParticle = "xiaoxing.plist";
const char* const kOpenSound = "lingling.mp3";
const char* const kFlyLabelFont = "shu.fnt";

/// A node given as null is logged once per effect and left alone.
bool checkNode(const engine::Node* node, const char* effect) {
    if (node != nullptr) return true;
    engine::Log::warning("EFFECT", std::string(effect) + ": no node to animate");
    return false;
}

// Back-out easing runs a little past its target before settling, which gives the pops their
// springy end.
engine::Action* backOut(engine::ActionInterval* action) {
    return engine::EaseBackOut::create(action);
}

engine::Action* rocking() {
    // The first swing starts from the node's current angle, so from 0 it covers 15 degrees and the
    // later ones 30. A full cycle takes 1 s.
    engine::Action* rock = engine::RepeatForever::create(engine::Sequence::create(
        {engine::RotateTo::create(EffectManager::kShakeSwingSeconds, -EffectManager::kShakeDegrees),
         engine::RotateTo::create(EffectManager::kShakeSwingSeconds, EffectManager::kShakeDegrees)}));
    // The tag belongs on the outer action, because that is the one the node runs and
    // stopAllActionsByTag looks for.
    rock->setTag(EffectManager::kShakeActionTag);
    return rock;
}
}  // namespace

// With sx and sy both 2 the scale goes to (2.2, 1.4), then (1.8, 2.2), then (2, 2). Because the
// resting scale is passed in and not read from the node, a second press in the middle of a squash
// still ends at the right size.
void EffectManager::playToFlatToInit(engine::Node* node, float sx, float sy) {
    if (!checkNode(node, "playToFlatToInit")) return;
    node->stopAllActions();
    node->runAction(engine::Sequence::create(
        {engine::ScaleTo::create(kSquashStepSeconds, kSquashWideX * sx, kSquashFlatY * sy),
         engine::ScaleTo::create(kSquashStepSeconds, kSquashNarrowX * sx, kSquashTallY * sy),
         engine::ScaleTo::create(kSquashStepSeconds, sx, sy)}));
}

void EffectManager::playToBigToSmall(engine::Node* node, float sx, float sy) {
    if (!checkNode(node, "playToBigToSmall")) return;
    // This ends endless actions as well, so a node that was rocking or jumping has to be started
    // again by the caller.
    node->stopAllActions();
    node->runAction(engine::Sequence::create(
        {backOut(engine::ScaleTo::create(kPopSeconds, kPopFactor * sx, kPopFactor * sy)),
         backOut(engine::ScaleTo::create(kPopSeconds, sx, sy))}));
}

void EffectManager::playShake(engine::Node* node) {
    if (!checkNode(node, "playShake")) return;
    // A second endless rocking on the same node would fight the first for ever.
    node->stopAllActionsByTag(kShakeActionTag);
    node->runAction(rocking());
}

void EffectManager::addDressUpPar(engine::Node* node) {
    if (!checkNode(node, "addDressUpPar")) return;
    // The remainder 0 to 2 is shifted to 1 to 3 to match the file numbers: a remainder of 1 loads
    // sanhua2.plist.
    const int kind = engine::Random::getInstance().nextInt() % kSparkleKinds + 1;
    EffectLayer::getInstance()->addParticle(kSparklePrefix + std::to_string(kind) + kSparkleSuffix, node);
    SoundManager::getInstance()->onPlayEffect(kSparkleSound);
}

void EffectManager::addToolEffect(engine::Node* node) {
    if (!checkNode(node, "addToolEffect")) return;
    SoundManager::getInstance()->onPlayEffect(kToolSound);
    // A tool brought in again may still rock from its last entrance; its other actions go on.
    node->stopAllActionsByTag(kShakeActionTag);
    // The place to land is wherever the node stands now, so it must already be at its final
    // position. It has to be read before the node is moved aside.
    const engine::Vec2 home = node->getPosition();
    node->setVisible(true);
    node->setOpacity(255);
    // A tool at x 500 starts at 1180 and comes from the right; one at 100 starts at -580 and comes
    // from the left. Exactly 340 counts as right.
    const float offset = home.x >= kToolFlyInMiddleX ? kToolFlyInDistance : -kToolFlyInDistance;
    node->setPosition(home.x + offset, home.y);
    // Rocking begins only after the landing. The callback holds a bare pointer to the node, which
    // works because the node itself runs this sequence.
    node->runAction(engine::Sequence::create(
        {backOut(engine::MoveTo::create(kToolFlyInSeconds, home)),
         engine::CallFunc::create([node] { EffectManager::getInstance()->playShake(node); })}));
}

void EffectManager::addPrintScreen() {
    SoundManager::getInstance()->onPlayEffect(kFlashSound);
    engine::Sprite* flash = engine::Sprite::create(kFlashPicture);
    // The sound has already started, so a missing picture costs only the flash.
    if (flash == nullptr) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    const engine::Size picture = flash->getContentSize();
    // Guards the division against an empty picture. The axes are scaled separately, so the picture
    // fills the window even if its proportions differ: 340 x 512 in a 680 x 1024 window gives 2
    // and 2.
    if (picture.width > 0 && picture.height > 0) {
        flash->setScale(window.width / picture.width, window.height / picture.height);
    }
    flash->setPosition(window.width / 2, window.height / 2);
    flash->setOpacity(kFlashLowOpacity);
    // Two blinks between opacity 100 and 255 in four steps of 0.05 s; RemoveSelf then takes the
    // flash off the layer.
    flash->runAction(engine::Sequence::create({engine::FadeTo::create(kFlashStepSeconds, kFlashHighOpacity),
                                               engine::FadeTo::create(kFlashStepSeconds, kFlashLowOpacity),
                                               engine::FadeTo::create(kFlashStepSeconds, kFlashHighOpacity),
                                               engine::FadeTo::create(kFlashStepSeconds, kFlashLowOpacity),
                                               engine::RemoveSelf::create()}));
    EffectLayer::getInstance()->addChild(flash);
}

void EffectManager::playByBigToSmall(engine::Node* node) {
    if (!checkNode(node, "playByBigToSmall")) return;
    const float scale = node->getScale();
    // The jump to the larger size is immediate and only the way back is animated: a node at scale
    // 2 is set to 2.2 and eases to 2.
    node->setScale(kSettleFromFactor * scale);
    node->runAction(backOut(engine::ScaleTo::create(kPopSeconds, scale)));
}

void EffectManager::playToSmallToBig(engine::Node* node) {
    if (!checkNode(node, "playToSmallToBig")) return;
    // The scale at this moment becomes the size to return to, and running actions are not stopped.
    // Started on a node that is passing through 0.85, it would end at 0.85.
    const float scale = node->getScale();
    node->runAction(
        engine::Sequence::create({backOut(engine::ScaleTo::create(kPopSeconds, kDipFactor * scale)),
                                  backOut(engine::ScaleTo::create(kPopSeconds, scale))}));
}

void EffectManager::playBySmallToBig(engine::Node* node) {
    if (!checkNode(node, "playBySmallToBig")) return;
    // Has to be read before the node is set to 0, or the growth would end at 0.
    const float scale = node->getScale();
    node->setScale(0);
    node->runAction(backOut(engine::ScaleTo::create(kGrowSeconds, scale)));
}

// The node stays in the scene at scale 0, neither hidden nor removed. Its old size is not kept, so
// a caller who wants it back must remember it.
void EffectManager::PlayToSmall(engine::Node* node) {
    if (!checkNode(node, "PlayToSmall")) return;
    node->runAction(backOut(engine::ScaleTo::create(kGrowSeconds, 0)));
}

void EffectManager::playToFineToWide(engine::Node* node) {
    if (!checkNode(node, "playToFineToWide")) return;
    const float scale = node->getScale();
    // Only the width moves; the height is given the same target in both steps so that it holds
    // still.
    node->runAction(
        engine::Sequence::create({backOut(engine::ScaleTo::create(kPopSeconds, kDipFactor * scale, scale)),
                                  backOut(engine::ScaleTo::create(kPopSeconds, scale, scale))}));
}

void EffectManager::playJump(engine::Node* node) {
    if (!checkNode(node, "playJump")) return;
    // The zero offset makes each jump land where it began, so the node does not drift however long
    // it repeats.
    node->runAction(
        engine::RepeatForever::create(engine::JumpBy::create(kJumpSeconds, engine::Vec2(), kJumpHeight, 1)));
}

void EffectManager::addOpenPar(engine::Node* node) {
    if (!checkNode(node, "addOpenPar")) return;
    EffectLayer::getInstance()->addParticle(kOpenParticle, node);
    SoundManager::getInstance()->onPlayEffect(kOpenSound);
}

// Both points are used as positions on the effect layer without conversion. If the label cannot be
// made, nothing is shown.
void EffectManager::addFlyLabel(const std::string& text, const engine::Vec2& from, const engine::Vec2& to) {
    engine::Label* label = engine::Label::createWithBMFont(text, kFlyLabelFont);
    if (label == nullptr) return;
    label->setScale(ScreenMetrics::getScreenBigScale680_1024());
    label->setPosition(from);
    // The label takes itself off the layer on arrival, so the caller has nothing to keep or clean
    // up.
    label->runAction(engine::Sequence::create(
        {engine::MoveTo::create(kFlyLabelSeconds, to), engine::RemoveSelf::create()}));
    EffectLayer::getInstance()->addChild(label);
}
