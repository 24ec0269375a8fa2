/*
 * Runs the part of a hairstyle that all styles share: loading its layout, moving from step to
 * step, tracing hint paths and swapping the hair pictures. A style calls startStyle, which sets
 * the nodes to their waiting look and enters the first step after a delay. From then on the tool
 * bar reports work through the hooks, and the style answers with finishPath, swapHair or
 * onChangeStep. Progress lives mostly in node opacities, with the current path's number and the
 * current step beside them. The done step hands over to the owner for the dye.
 */
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo_view.h"

#include <algorithm>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/ease_curve.h"
#include "engine/action/hide.h"
#include "engine/action/scale_to.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/ui/loading_bar.h"
#include "game/framework/effect_manager.h"
#include "game/framework/hint_path_pop.h"
#include "game/framework/reader_manager.h"
#include "game/framework/sound_manager.h"
#include "game/salon/classic/hair_making_tools.h"
#include "game/salon/classic/zhi_zuo_tou_fa_fa_xing_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_qing_xi_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo_tool_view.h"

namespace {

constexpr const char* kFilePrefix = "2_toufa_";
constexpr const char* kFileSuffix = ".csb";
constexpr const char* kAnimationSuffix = "_animate.csb";
constexpr const char* kPointSound = "doudou.mp3";

constexpr const char* kLogTag = "HAIRMAKING";

using Tools = HairMakingTools;

}  // namespace

ZhiZuoTouFaZhiZuoView::~ZhiZuoTouFaZhiZuoView() = default;

// The hooks do nothing by default, so a style overrides just those its own tools reach. The null
// curl target belongs to styles without a curler.
void ZhiZuoTouFaZhiZuoView::onTiShiSuccess() {}
engine::Node* ZhiZuoTouFaZhiZuoView::getTangFaTarget() const {
    return nullptr;
}
void ZhiZuoTouFaZhiZuoView::addTangFa() {}
void ZhiZuoTouFaZhiZuoView::addPinJin() {}
void ZhiZuoTouFaZhiZuoView::addDingXing() {}
void ZhiZuoTouFaZhiZuoView::onClipPlaced() {}

void ZhiZuoTouFaZhiZuoView::onRun() {
    // Style 4 loads "2_toufa_4.csb".
    const std::string file = kFilePrefix + std::to_string(styleNumber_) + kFileSuffix;
    engine::Node* ui = ReaderManager::getActionNodeFromStudio(file, ALIGN_BOTTOM, SCALE_FIT, true);
    if (ui != nullptr) {
        addChild(ui);
        placeOnCustomer(ui);
        for (const char* name : {kHairName, kPathsName, kDyeSpriteName})
            Tools::findChild(ui, name, file.c_str());
    }
    setUINode(ui);
    styleToolView_ = ZhiZuoTouFaZhiZuoToolView::create(this);
    if (styleToolView_ != nullptr) addChild(styleToolView_);
    if (ZhiZuoTouFaFaXingView* card = ZhiZuoTouFaFaXingView::create(styleNumber_)) {
        addChild(card);
        card->setName(ZhiZuoTouFaFaXingView::kCardViewName);
    }
}

void ZhiZuoTouFaZhiZuoView::placeOnCustomer(engine::Node* ui) {
    ui->setPosition(ui->getPositionX() - kLayoutOffsetX * ui->getScaleX(),
                    ui->getPositionY() - kLayoutOffsetY * ui->getScaleY());
}

// Collected afresh at each call, in the order of the hair's children. updateJinDu relies on that
// order to match each curl with its recorded start opacity.
std::vector<engine::Node*> ZhiZuoTouFaZhiZuoView::getCurls() const {
    std::vector<engine::Node*> curls;
    if (engine::Node* hair = getUIChild(kHairName)) {
        for (engine::Node* child : hair->getChildren()) {
            if (child->getName() == kCurlName) curls.push_back(child);
        }
    }
    return curls;
}

// Meant to run once per style, after onRun has loaded the layout: the curls' start opacities are
// appended, so a second call would add a second set.
void ZhiZuoTouFaZhiZuoView::startStyle(const StyleStart& start) {
    if (engine::Node* hair = getUIChild(kHairName)) {
        for (engine::Node* child : hair->getChildren()) {
            if (start.curls && child->getName() == kCurlName) {
                child->setVisible(true);
                // Curls keep the opacity they were loaded with, and it is recorded before the iron
                // lowers it, as the bar measures progress against it.
                curlStartOpacities_.push_back(child->getOpacity());
            } else {
                child->setOpacity(Tools::kWaiting);
            }
        }
    }
    if (engine::Node* paths = getUIChild(kPathsName)) {
        for (engine::Node* path : paths->getChildren()) {
            path->setVisible(false);
            // A waiting point is one not yet traced; onTiShiMove sets it to kDone when the tool
            // reaches it.
            for (engine::Node* point : path->getChildren()) point->setOpacity(Tools::kWaiting);
        }
    }
    if (start.clipTarget) {
        if (engine::Node* target = Tools::findChild(getUINode(), kClipTargetName, "hairstyle"))
            target->setOpacity(Tools::kWaiting);
    }
    if (start.curls) {
        engine::Node* bar = Tools::findChild(getUINode(), kBarName, "hairstyle");
        auto* fill = dynamic_cast<engine::LoadingBar*>(Tools::findChild(bar, kBarFillName, "hairstyle"));
        if (fill != nullptr) fill->setPercent(0);
        if (bar != nullptr) bar->setVisible(false);
    }
    // Copied out because the callback runs after the delay, when the caller's start object may be
    // gone.
    const ZHIZUOTOUFA_STEP first = start.first;
    runAction(engine::Sequence::create({
        engine::DelayTime::create(kStartDelaySeconds),
        engine::CallFunc::create([this, first] { onChangeStep(first); }),
    }));
}

// Steps ---------------------------------------------------------------------------------------------------

void ZhiZuoTouFaZhiZuoView::onChangeStep(ZHIZUOTOUFA_STEP step) {
    // Repeating the current step does nothing, so a second request for the done step cannot add
    // the dye phase twice.
    if (step == styleStep_) return;
    styleStep_ = step;
    // The bar belongs to the iron step alone; the tool bar's endIron takes it down before asking
    // for the comb.
    if (step == ZHIZUO_IRON) addJinDu();
    if (step != ZHIZUO_DONE) {
        if (styleToolView_ != nullptr) styleToolView_->onChangeStep(step);
        return;
    }
    if (styleToolView_ != nullptr) styleToolView_->setVisible(false);
    if (owner_ != nullptr) {
        owner_->addRanFa();
    } else {
        engine::Log::warning(kLogTag, "a hairstyle is done outside a hair-making screen; no dye follows");
    }
}

void ZhiZuoTouFaZhiZuoView::addJinDu() {
    engine::Node* bar = getUIChild(kBarName);
    if (bar == nullptr) return;
    // Ends a closing animation still running, whose final Hide would otherwise make the bar vanish
    // after it has been shown again.
    bar->stopAllActions();
    bar->setVisible(true);
    bar->setScale(0);
    bar->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(kPopSeconds, 1)));
}

void ZhiZuoTouFaZhiZuoView::removeJinDu() {
    engine::Node* bar = getUIChild(kBarName);
    if (bar == nullptr) return;
    bar->stopAllActions();
    bar->runAction(engine::Sequence::create({
        engine::EaseBackIn::create(engine::ScaleTo::create(kPopSeconds, 0)),
        engine::Hide::create(),
    }));
}

// Computes the whole bar from the curls each time instead of adding up moves, so repeated calls
// without a change give the same value.
void ZhiZuoTouFaZhiZuoView::updateJinDu() {
    engine::Node* bar = getUIChild(kBarName);
    auto* fill =
        dynamic_cast<engine::LoadingBar*>(bar != nullptr ? bar->getChildByName(kBarFillName) : nullptr);
    const std::vector<engine::Node*> curls = getCurls();
    if (fill == nullptr || curls.empty()) return;
    // Each curl fills its share of the bar, from the opacity it started with down to none.
    float flattened = 0;
    for (std::size_t i = 0; i < curls.size(); ++i) {
        const int start = i < curlStartOpacities_.size() ? curlStartOpacities_[i] : Tools::kDone;
        // With three curls that started at 255 and now stand at 0, 102 and 255, the shares are 1,
        // 0.6 and 0, so the bar is filled to 1.6 / 3, about 53 percent. A curl that started at 0
        // counts as flat, which also avoids dividing by zero.
        flattened += start > 0 ? static_cast<float>(start - curls[i]->getOpacity()) / start : 1.0f;
    }
    const float percent = flattened / static_cast<float>(curls.size()) * kFullBarPercent;
    // A curl more opaque than at its start gives a negative share; the clamp keeps the bar within
    // its range.
    fill->setPercent(std::clamp(percent, 0.0f, kFullBarPercent));
}

// Hint paths ----------------------------------------------------------------------------------------------

engine::Node* ZhiZuoTouFaZhiZuoView::getTiShi() const {
    engine::Node* paths = getUIChild(kPathsName);
    return paths != nullptr ? paths->getChildByName(kPathsName + std::to_string(hintIndex_)) : nullptr;
}

void ZhiZuoTouFaZhiZuoView::addTiShiAction() {
    HintPathPop::popIn(getTiShi(), 1);
}

void ZhiZuoTouFaZhiZuoView::removeTiShiAction() {
    HintPathPop::popOut(getTiShi(), [this] {
        // Looked up again when the callback runs, so it hides the path that is current at that
        // moment.
        if (engine::Node* current = getTiShi()) current->setVisible(false);
    });
}

// Points must be traced in child order. Each call tests only the first point not yet done: with
// points 1 and 2 done, a tip over point 4 changes nothing until point 3 is reached. At most one
// point is completed per move.
void ZhiZuoTouFaZhiZuoView::onTiShiMove(const engine::Vec2& worldPoint) {
    engine::Node* path = getTiShi();
    if (path == nullptr) return;
    for (engine::Node* point : path->getChildren()) {
        if (point->getOpacity() == Tools::kDone) continue;
        if (getIsClickNodeRect(point, worldPoint, kPointReach)) {
            point->setOpacity(Tools::kDone);
            EffectManager::getInstance()->playToFlatToInit(point, 1, 1);
            SoundManager::getInstance()->onPlayEffect(kPointSound);
        }
        break;
    }
    // Checked on every move, so a finished path reports success again for as long as it stays
    // current. An override of onTiShiSuccess has to move on to another path or step.
    if (Tools::allChildren(path,
                           [](const engine::Node* point) { return point->getOpacity() == Tools::kDone; }))
        onTiShiSuccess();
}

// Hair ----------------------------------------------------------------------------------------------------

std::string ZhiZuoTouFaZhiZuoView::pathAnimation(int k) const {
    // Path 3 of style 4 gives "2_toufa_4_3_animate.csb".
    return kFilePrefix + std::to_string(styleNumber_) + "_" + std::to_string(k) + kAnimationSuffix;
}

// Does not advance the path number: the animation is chosen by the current one, so the style must
// change it after this call, not before.
engine::Node* ZhiZuoTouFaZhiZuoView::finishPath() {
    if (engine::Node* path = getTiShi()) path->setVisible(false);
    return swapHair(pathAnimation(hintIndex_));
}

engine::Node* ZhiZuoTouFaZhiZuoView::swapHair(const std::string& file) {
    engine::Node* hair = getUIChild(kHairName);
    if (hair == nullptr) return nullptr;
    // The old animation goes first, so the hair holds one at a time under this name. If the new
    // file fails to load, the hair is left without one and the caller gets null.
    hair->removeChildByName(kHairAnimationName, true);
    engine::Node* animation = ReaderManager::getActionNodeFromStudio(file, ALIGN_NONE, SCALE_NONE, false);
    if (animation == nullptr) return nullptr;
    animation->setName(kHairAnimationName);
    hair->addChild(animation);
    return animation;
}

// Does nothing when there is no owner, no wash phase or no neat hair part, so a style can run
// outside the full screen.
void ZhiZuoTouFaZhiZuoView::hideWashedHair() {
    ZhiZuoTouFaQingXiView* wash = owner_ != nullptr ? owner_->getQingXiView() : nullptr;
    if (engine::Node* neat =
            wash != nullptr ? wash->getGuKePart(ZhiZuoTouFaQingXiView::kNeatHairName) : nullptr)
        neat->setVisible(false);
}
