/*
 * Draws short-lived effects over the screen and holds touches back during a drag. Particles and
 * stars are added as children, so clearing the layer ends them, the star timer included. The touch
 * listener lives from onEnter to onExit, and its answer depends on whether a child with the drag
 * copy's name is present.
 */
#include "game/stage/effect_layer.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/fade_to.h"
#include "engine/action/remove_self.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_to.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/app/director.h"
#include "engine/base/random.h"
#include "engine/event/event_dispatcher.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/stage/screen_metrics.h"
#include "game/stage/touch_forwarder.h"

namespace {
// A random whole number in [0, bound), like the C library's rand() % bound; 0 for an empty range.
int randomBelow(int bound) {
    return bound > 0 ? engine::Random::getInstance().nextInt() % bound : 0;
}
}  // namespace

void EffectLayer::onEnter() {
    TouchForwarder::drop(touchListener_);
    touchListener_ = TouchForwarder::make(this);
    engine::EventDispatcher* dispatcher = engine::Director::getInstance()->getEventDispatcher();
    dispatcher->addEventListenerWithFixedPriority(touchListener_.get(), kTouchPriority);
    engine::Layer::onEnter();
}

void EffectLayer::onExit() {
    // The listener has a fixed priority and holds a bare pointer to this layer, so it is taken out
    // here instead of being left to call a layer that has gone.
    TouchForwarder::drop(touchListener_);
    engine::Layer::onExit();
}

bool EffectLayer::onTouchBegan(engine::Touch*, engine::Event*) {
    return getChildByName(kDropViewName) != nullptr;
}

engine::ParticleSystem* EffectLayer::makeParticle(const std::string& file, const engine::Vec2& worldPoint) {
    engine::ParticleSystem* particle = engine::ParticleSystem::create(file);
    if (particle == nullptr) return nullptr;
    particle->setPosition(worldPoint);
    particle->setScale(ScreenMetrics::getScreenSmallScale680_1024());
    return particle;
}

engine::Vec2 EffectLayer::worldPositionOf(const engine::Node* node) {
    // A node's position is given in its parent's space, so the parent converts it: (10, 20) under
    // an unscaled, unrotated parent at (100, 50) gives (110, 70).
    const engine::Node* parent = node->getParent();
    return parent != nullptr ? parent->convertToWorldSpace(node->getPosition()) : node->getPosition();
}

void EffectLayer::addParticle(const std::string& file, const engine::Vec2& worldPoint) {
    addChild(makeParticle(file, worldPoint));
}

void EffectLayer::addParticle(const std::string& file, engine::Node* node) {
    if (node != nullptr) addParticle(file, worldPositionOf(node));
}

void EffectLayer::addScreenStar() {
    engine::Node* timer = engine::Node::create();
    addChild(timer);
    // The timer waits before its first call, so one star is added at once.
    addOneStar();
    // The action runs on a child node, so clearing the layer's children stops the stars without a
    // separate stop call.
    timer->runAction(engine::RepeatForever::create(
        engine::Sequence::create({engine::DelayTime::create(kStarIntervalSeconds),
                                  engine::CallFunc::create([this] { addOneStar(); })})));
}

void EffectLayer::addOneStar() {
    engine::Sprite* star = engine::Sprite::create(kStarPicture);
    if (star == nullptr) return;
    const engine::Size window = engine::Director::getInstance()->getWinSize();
    star->setScale(0);
    const int x = randomBelow(static_cast<int>(window.width));
    const int y = randomBelow(static_cast<int>(window.height));
    star->setPosition(static_cast<float>(x), static_cast<float>(y));
    addChild(star);
    // The cast comes before the division, which would otherwise cut every size to 0. A draw of 7
    // gives 0.7 of the big scale; the range runs from 0 to 0.9.
    const float size = static_cast<float>(randomBelow(kStarSizeSteps)) / kStarSizeSteps *
                       ScreenMetrics::getScreenBigScale680_1024();
    // The steps run one after another for 0.3 + 0.5 + 0.3 = 1.1 seconds. RemoveSelf must come
    // last; without it faded stars would pile up as children.
    star->runAction(engine::Sequence::create({engine::ScaleTo::create(kStarGrowSeconds, size),
                                              engine::RotateTo::create(kStarTurnSeconds, kStarTurnDegrees),
                                              engine::FadeTo::create(kStarFadeSeconds, 0),
                                              engine::RemoveSelf::create()}));
}
