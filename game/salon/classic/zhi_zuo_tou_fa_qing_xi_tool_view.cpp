/*
 * Lets the player wash, dry, cut and comb the customer's hair by dragging tools over her. A table
 * gives each tool its picture, its working point and its handlers: the start of a drag looks the
 * tool up, each move hands the working point to its work method, and the release asks whether the
 * step is finished. Progress is kept in the opacities of the customer's parts, so a drag that ends
 * early can be taken up again by the next one. When a step is complete, the release moves the wash
 * view on, except for the scissors, whose release starts an animation instead.
 */
#include "game/salon/classic/zhi_zuo_tou_fa_qing_xi_tool_view.h"

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/fade_to.h"
#include "engine/action/move_by.h"
#include "engine/action/move_to.h"
#include "engine/action/place.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/action/spawn.h"
#include "engine/event/touch.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "game/framework/effect_manager.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sound_manager.h"
#include "game/salon/classic/hair_making_tools.h"

namespace {

constexpr const char* kShowerParticle = "pentou.plist";
constexpr const char* kDryerParticle = "chuifengji.plist";
constexpr const char* kCombParticle = "diaofa.plist";
constexpr const char* kFoamParticle = "paopao.plist";
constexpr const char* kShowerSound = "pentou.mp3";
constexpr const char* kDryerSound = "chuifengji.mp3";
constexpr const char* kPartSound = "doudou.mp3";
constexpr const char* kCombSound = "shutoufa.mp3";

// Where the extras sit on the drag picture, as fractions of its size.
constexpr engine::Vec2 kShowerParticleAt(0.28f, 0.78f);
constexpr engine::Vec2 kDryerParticleAt(0.05f, 0.7f);
constexpr engine::Vec2 kCombParticleAt(0.31f, 0.73f);
constexpr engine::Vec2 kScissorsAnchor(0.8f, 0.5f);
constexpr int kCombParticleZOrder = -1;

using Tools = HairMakingTools;

// The tool of each step.
struct StepTool {
    QINGXITOUFA_STEP step;
    const char* tool;
};
// A step that is not listed here has no tool.
constexpr StepTool kStepTools[] = {
    {QINGXI_SHAMPOO, ZhiZuoTouFaQingXiToolView::kShampooName},
    {QINGXI_SHOWER, ZhiZuoTouFaQingXiToolView::kShowerName},
    {QINGXI_DRY, ZhiZuoTouFaQingXiToolView::kDryerName},
    {QINGXI_CUT, ZhiZuoTouFaQingXiToolView::kScissorsName},
    {QINGXI_COMB, ZhiZuoTouFaQingXiToolView::kCombName},
};

}  // namespace

/// One wash tool: its drag picture and scale, its working point and what it does.
struct ZhiZuoTouFaQingXiToolView::WashTool {
    const char* name;
    const char* picture;
    float dragScale;
    // The working point relative to the drag picture, handed to Tools::tipOffset on each move.
    TipFactors tip;
    // May be null, as for the shampoo, which needs no preparation. The two below are called
    // without a check, so every tool must have them.
    void (ZhiZuoTouFaQingXiToolView::*begin)(engine::Sprite*);
    void (ZhiZuoTouFaQingXiToolView::*move)(const engine::Vec2&);
    void (ZhiZuoTouFaQingXiToolView::*end)();
};

const ZhiZuoTouFaQingXiToolView::WashTool* ZhiZuoTouFaQingXiToolView::findTool(const std::string& name) {
    using View = ZhiZuoTouFaQingXiToolView;
    // Static, so the pointers handed out stay valid after the call.
    static const WashTool kTools[] = {
        {kShampooName, "2/1/gongju3.png", 0.8f, {-0.3f, 0.3f}, nullptr, &View::foam, &View::endShampoo},
        {kShowerName,
         "2/1/gongju6.png",
         0.8f,
         {-0.8f, 0.3f},
         &View::beginShower,
         &View::rinse,
         &View::endShower},
        {kDryerName, "2/1/gongju4.png", 0.8f, {-1.3f, 0.3f}, &View::beginDryer, &View::dry, &View::endDryer},
        {kScissorsName,
         "2/1/gongju1.png",
         1.2f,
         {-0.8f, 0.1f},
         &View::beginScissors,
         &View::cut,
         &View::endScissors},
        {kCombName, "2/1/gongju5.png", 1.2f, {-0.5f, 0.51f}, &View::beginComb, &View::comb, &View::endComb},
    };
    for (const WashTool& tool : kTools) {
        if (name == tool.name) return &tool;
    }
    // Any node that is not a wash tool ends up here, which is how a touch on something else is
    // refused.
    return nullptr;
}

ZhiZuoTouFaQingXiToolView* ZhiZuoTouFaQingXiToolView::create(ZhiZuoTouFaQingXiView* wash) {
    return engine::createAutoreleased<ZhiZuoTouFaQingXiToolView>(wash);
}

ZhiZuoTouFaQingXiToolView::~ZhiZuoTouFaQingXiToolView() = default;

void ZhiZuoTouFaQingXiToolView::onRun() {
    engine::Node* ui = ReaderManager::getActionNodeFromStudio(kUIFile, ALIGN_BOTTOM, SCALE_WIDTH, true);
    addUINode(ui);
    // All tools start hidden; onChangeStep brings in the one that is needed.
    Tools::hideTools(this);
}

void ZhiZuoTouFaQingXiToolView::onChangeStep(QINGXITOUFA_STEP step) {
    // Stays null for a step without an entry, and flyInTool is then called with null.
    const char* tool = nullptr;
    for (const StepTool& entry : kStepTools) {
        if (entry.step == step) tool = entry.tool;
    }
    Tools::flyInTool(this, tool);
}

// Null without a wash view, so the work methods check the parts they use directly.
engine::Node* ZhiZuoTouFaQingXiToolView::customerPart(const char* name) const {
    ZhiZuoTouFaQingXiView* wash = washView();
    return wash != nullptr ? wash->getGuKePart(name) : nullptr;
}

// Found anew from the drop node on each call, so no second record of the current tool has to be
// kept in step. Null when nothing is dragged, and moves and releases then do nothing.
const ZhiZuoTouFaQingXiToolView::WashTool* ZhiZuoTouFaQingXiToolView::draggedTool() const {
    engine::Node* tool = getDropNode();
    return tool != nullptr ? findTool(tool->getName()) : nullptr;
}

void ZhiZuoTouFaQingXiToolView::onExit() {
    // Leaving the screen in the middle of a drag may skip the release that would stop the shower
    // or dryer sound.
    loop_.stop();
    ToolView::onExit();
}

// Drags ---------------------------------------------------------------------------------------------------

bool ZhiZuoTouFaQingXiToolView::onToolDropBegan(engine::Touch* touch) {
    engine::Node* node = getClickNode();
    const WashTool* tool = node != nullptr ? findTool(node->getName()) : nullptr;
    // Without a wash view no drag starts. The begin and end handlers rely on this and use
    // washView() unchecked.
    if (tool == nullptr || washView() == nullptr) return false;
    // The scissors rest while their cut plays, so that one cut cannot start a second.
    if (tool->name == std::string(kScissorsName) && washView()->getIsCutting()) return false;
    // Moves and the release find their tool through this node.
    setDropNode(node);
    onDropBegin(touch, tool->picture, false, 0, tool->dragScale, false);
    // Comes after onDropBegin, because the handler works on the drag picture, which may be
    // missing.
    if (tool->begin != nullptr && getDropingView() != nullptr) (this->*tool->begin)(getDropingView());
    return true;
}

void ZhiZuoTouFaQingXiToolView::beginShower(engine::Sprite* picture) {
    // Hung on the drag picture, so the water travels with the tool.
    addParticle(picture, kShowerParticle, pointOn(picture, kShowerParticleAt));
    loop_.start(kShowerSound);
}

void ZhiZuoTouFaQingXiToolView::beginDryer(engine::Sprite* picture) {
    engine::ParticleSystem* particle = engine::ParticleSystem::create(kDryerParticle);
    if (particle != nullptr) {
        // The spray has to be turned to fit the dryer, so it is built here by hand instead of
        // through addParticle.
        particle->setRotation(kDryerParticleDegrees);
        particle->setPosition(pointOn(picture, kDryerParticleAt));
        picture->addChild(particle);
    }
    loop_.start(kDryerSound);
}

void ZhiZuoTouFaQingXiToolView::beginScissors(engine::Sprite* picture) {
    picture->setAnchorPoint(kScissorsAnchor);
    // The hint lasts as long as the drag; endScissors takes it away again.
    washView()->addTiShiAction();
}

void ZhiZuoTouFaQingXiToolView::beginComb(engine::Sprite* picture) {
    engine::ParticleSystem* particle = engine::ParticleSystem::create(kCombParticle);
    if (particle == nullptr) return;
    // comb() looks the particle up by this name to show or hide it.
    particle->setName(kCombParticleName);
    particle->setPosition(pointOn(picture, kCombParticleAt));
    picture->addChild(particle, kCombParticleZOrder);
}

void ZhiZuoTouFaQingXiToolView::onToolDropMoved(engine::Touch* touch) {
    const WashTool* tool = draggedTool();
    if (tool == nullptr) return;
    (this->*tool->move)(Tools::tipOffset(touch->getLocation(), getDropingView(), tool->tip));
    onDropMove(touch);
}

void ZhiZuoTouFaQingXiToolView::onToolDropEnded(engine::Touch* touch) {
    const WashTool* tool = draggedTool();
    // Runs before onDropEnd, while the drag is still in place, and may already change the step.
    if (tool == nullptr) return;
    (this->*tool->end)();
    onDropEnd(touch);
}

// Work at the working point -------------------------------------------------------------------------------

void ZhiZuoTouFaQingXiToolView::foam(const engine::Vec2& tip) {
    engine::Node* bubbles = customerPart(ZhiZuoTouFaQingXiView::kBubblesName);
    if (bubbles == nullptr) return;
    for (engine::Node* bubble : bubbles->getChildren()) {
        // Foam that is already there is skipped, so rubbing on does not restart its growth.
        if (!getIsClickNode(bubble, tip) || bubble->getOpacity() >= Tools::kNotDoneBelow) continue;
        SoundManager::getInstance()->onPlayEffect(kPartSound);
        bubble->setScale(0);
        // Set at once rather than faded in, so the next move already sees this bubble as done
        // while it is still growing.
        bubble->setOpacity(Tools::kDone);
        bubble->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kFoamSeconds, 1)));
        // On average one new bubble in kFoamParticleChance gets a particle; rinse() removes it
        // with the bubble's other children.
        if (randomInt() % kFoamParticleChance == 0) addParticle(bubble, kFoamParticle, centreOf(bubble));
    }
}

// The water does three independent things at the same point: it fades dry hair into wet, washes
// foam away and leaves drops.
void ZhiZuoTouFaQingXiToolView::rinse(const engine::Vec2& tip) {
    engine::Node* dry = customerPart(ZhiZuoTouFaQingXiView::kDryHairName);
    if (getIsClickNode(dry, tip)) {
        Tools::crossFade(dry, customerPart(ZhiZuoTouFaQingXiView::kWetHairName), kWaterStep);
    }
    if (engine::Node* bubbles = customerPart(ZhiZuoTouFaQingXiView::kBubblesName)) {
        for (engine::Node* bubble : bubbles->getChildren()) {
            // Only full foam reacts. Once the fade has lowered the opacity, later moves pass the
            // bubble by, so its home is not read again in the middle of the fall.
            if (bubble->getOpacity() != Tools::kDone || !getIsClickNodeRect(bubble, tip, kWaterReach))
                continue;
            const engine::Vec2 home = bubble->getPosition();
            bubble->removeAllChildren();
            // The bubble falls and fades for kRinseSeconds, then waits until kRinseBackSeconds
            // have passed since the start before it jumps home. kRinseBackSeconds must therefore
            // not be the smaller of the two. The last call sets the exact waiting opacity.
            bubble->runAction(engine::Sequence::create({
                engine::Spawn::create({
                    engine::MoveTo::create(kRinseSeconds, engine::Vec2(home.x, home.y - kRinseDrop)),
                    engine::FadeTo::create(kRinseSeconds, Tools::kWaiting),
                }),
                engine::DelayTime::create(kRinseBackSeconds - kRinseSeconds),
                engine::Place::create(home),
                engine::CallFunc::create([bubble] { bubble->setOpacity(Tools::kWaiting); }),
            }));
        }
    }
    engine::Node* drops = customerPart(ZhiZuoTouFaQingXiView::kDropsName);
    if (drops == nullptr) return;
    for (engine::Node* drop : drops->getChildren()) {
        // A drop that already shows keeps its size and drip, however long the water stays on it.
        if (drop->getOpacity() >= Tools::kNotDoneBelow || !getIsClickNodeRect(drop, tip, kWaterReach))
            continue;
        drop->setOpacity(Tools::kDone);
        // The remainder runs from 0 to kDropScaleSpan - 1, so the smallest scale is kDropScaleBase
        // / kDropScaleDivisor.
        drop->setScale((randomInt() % kDropScaleSpan + kDropScaleBase) / kDropScaleDivisor);
        auto* picture = dynamic_cast<engine::Sprite*>(drop);
        // About half of the drops also get a running drip, made from the drop's own texture; a
        // drop that is no sprite has none to lend.
        if (randomInt() % 2 != 0 || picture == nullptr) continue;
        engine::Sprite* drip = engine::Sprite::createWithTexture(picture->getTexture());
        if (drip == nullptr) continue;
        const engine::Vec2 centre = centreOf(drop);
        drip->setPosition(centre);
        drop->addChild(drip);
        // Falls by kDripFall and jumps back without end, until dry() removes the drop's children.
        drip->runAction(engine::RepeatForever::create(engine::Sequence::create({
            engine::MoveBy::create(kDripSeconds, engine::Vec2(0, -kDripFall)),
            engine::Place::create(centre),
        })));
    }
}

void ZhiZuoTouFaQingXiToolView::dry(const engine::Vec2& tip) {
    engine::Node* wet = customerPart(ZhiZuoTouFaQingXiView::kWetHairName);
    if (getIsClickNode(wet, tip)) {
        engine::Node* dryHair = customerPart(ZhiZuoTouFaQingXiView::kDryHairName);
        engine::Node* tangle = customerPart(ZhiZuoTouFaQingXiView::kTangleName);
        // Must be read before crossFade changes the wet hair. It tells whether this step uses up
        // what is left of it.
        const bool lastStep = wet->getOpacity() <= kWaterStep;
        Tools::crossFade(wet, dryHair, kWaterStep);
        if (tangle != nullptr) {
            // The last step sets the tangle to its full value directly, so it is complete together
            // with the dry hair even if the single steps do not add up to it exactly.
            if (lastStep)
                tangle->setOpacity(Tools::kDone);
            else
                Tools::addOpacity(tangle, kWaterStep);
        }
    }
    engine::Node* customer = washView() != nullptr ? washView()->getGuKe() : nullptr;
    engine::Node* drops = customerPart(ZhiZuoTouFaQingXiView::kDropsName);
    if (customer == nullptr || drops == nullptr) return;
    for (engine::Node* drop : drops->getChildren()) {
        if (drop->getOpacity() != Tools::kDone || !getIsClickNodeRect(drop, tip, kWaterReach)) continue;
        // The drop goes back to waiting and loses its drip before the blown copy is made; with the
        // new opacity, later moves skip it.
        drop->setOpacity(Tools::kWaiting);
        drop->removeAllChildren();
        blowAwayCopy(drop, customer);
    }
}

void ZhiZuoTouFaQingXiToolView::cut(const engine::Vec2& tip) {
    engine::Node* points = customerPart(ZhiZuoTouFaQingXiView::kCutPointsName);
    if (points == nullptr) return;
    // The points must be cut in child order. The loop passes those already cut and stops at the
    // first uncut one, hit or not: with two points done, only the third is tested. One move can
    // therefore cut one point at most.
    for (engine::Node* point : points->getChildren()) {
        if (point->getOpacity() == Tools::kDone) continue;
        if (getIsClickNodeRect(point, tip, kScissorsReach)) {
            point->setOpacity(Tools::kDone);
            EffectManager::getInstance()->playToFlatToInit(point, 1, 1);
            SoundManager::getInstance()->onPlayEffect(kPartSound);
        }
        return;
    }
}

void ZhiZuoTouFaQingXiToolView::comb(const engine::Vec2& tip) {
    // The first customer goes from drying straight to combing, so her dry hair is combed; for the
    // others it is the cut hair. endDryer makes the same choice and must stay in agreement with
    // this.
    const bool firstCustomer = washView()->getIsFirstCustomer();
    engine::Node* combed = customerPart(firstCustomer ? ZhiZuoTouFaQingXiView::kDryHairName
                                                      : ZhiZuoTouFaQingXiView::kCutHairName);
    engine::Node* particle =
        getDropingView() != nullptr ? getDropingView()->getChildByName(kCombParticleName) : nullptr;
    // Off the hair the comb does nothing, and its particle is hidden until it touches hair again.
    if (!getIsClickNode(combed, tip)) {
        if (particle != nullptr) particle->setVisible(false);
        return;
    }
    engine::Node* tangle = customerPart(ZhiZuoTouFaQingXiView::kTangleName);
    // As in dry(), taken before the fade, so that the last step can remove the tangle completely
    // instead of leaving a remainder.
    const bool lastStep = combed->getOpacity() <= kCombStep;
    Tools::crossFade(combed, customerPart(ZhiZuoTouFaQingXiView::kNeatHairName), kCombStep);
    if (tangle != nullptr) {
        if (lastStep)
            tangle->setOpacity(Tools::kGone);
        else
            Tools::addOpacity(tangle, -kCombStep);
    }
    onPlayEffect(kCombSound);
    if (particle != nullptr) particle->setVisible(true);
}

// Releases ------------------------------------------------------------------------------------------------

void ZhiZuoTouFaQingXiToolView::endShampoo() {
    // Any opacity above the waiting value counts here, while a bubble not yet foamed keeps the
    // step open.
    const bool allFoamed =
        Tools::allChildren(customerPart(ZhiZuoTouFaQingXiView::kBubblesName),
                           [](const engine::Node* b) { return b->getOpacity() > Tools::kWaiting; });
    if (allFoamed) washView()->onChangeStep(QINGXI_SHOWER);
}

void ZhiZuoTouFaQingXiToolView::endShower() {
    loop_.stop();
    // Foam that is still falling has left kDone and no longer counts, so the release need not wait
    // for the animation. The hair must also be fully wet, or the shower stays in use.
    const bool noFoam = Tools::noChild(customerPart(ZhiZuoTouFaQingXiView::kBubblesName),
                                       [](const engine::Node* b) { return b->getOpacity() == Tools::kDone; });
    engine::Node* wet = customerPart(ZhiZuoTouFaQingXiView::kWetHairName);
    if (noFoam && wet != nullptr && wet->getOpacity() == Tools::kDone) washView()->onChangeStep(QINGXI_DRY);
}

void ZhiZuoTouFaQingXiToolView::endDryer() {
    loop_.stop();
    const bool noDrops =
        Tools::noChild(customerPart(ZhiZuoTouFaQingXiView::kDropsName),
                       [](const engine::Node* d) { return d->getOpacity() == Tools::kDone; });
    engine::Node* dryHair = customerPart(ZhiZuoTouFaQingXiView::kDryHairName);
    // Both conditions are needed: no drop left and the hair fully dry. Otherwise the step stays,
    // and the next drag goes on from the opacities reached.
    if (!noDrops || dryHair == nullptr || dryHair->getOpacity() != Tools::kDone) return;
    const bool firstCustomer = washView()->getIsFirstCustomer();
    washView()->onChangeStep(firstCustomer ? QINGXI_COMB : QINGXI_CUT);
}

void ZhiZuoTouFaQingXiToolView::endScissors() {
    // Taken away on every release, whether or not cutting is finished, to match the hint added
    // when the drag began.
    washView()->removeTiShiAction();
    const bool allCut =
        Tools::allChildren(customerPart(ZhiZuoTouFaQingXiView::kCutPointsName),
                           [](const engine::Node* p) { return p->getOpacity() == Tools::kDone; });
    // Starts the cutting animation rather than changing the step here. While getIsCutting() holds,
    // onToolDropBegan refuses the scissors.
    if (allCut) washView()->addJianDaoAction();
}

void ZhiZuoTouFaQingXiToolView::endComb() {
    engine::Node* neat = customerPart(ZhiZuoTouFaQingXiView::kNeatHairName);
    // Only fully neat hair ends the wash; a partly combed head waits for another drag.
    if (neat != nullptr && neat->getOpacity() == Tools::kDone) washView()->onChangeStep(QINGXI_DONE);
}
