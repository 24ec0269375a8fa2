/*
 * Moves a hairstyle from combing to its finished look, following the style's script. A derived
 * style calls loadStyle before this onRun, since the build works on the nodes found there. The
 * tool bar calls in through its Owner interface: combing and ironing play a timed animation and
 * then enter the scripted step, while comb moves mark the dots of the current path. A full path
 * goes through the virtual onTiShiSuccess to finishTiShi, which advances hintIndex_ and either
 * pops in the next path or enters the last step. That index decides which path all the hint
 * methods work on.
 */
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_parent_view.h"

#include <cstdint>
#include <string>
#include <utility>

#include "engine/action/call_func.h"
#include "engine/action/delay_time.h"
#include "engine/action/sequence.h"
#include "engine/base/log.h"
#include "engine/scene/sprite.h"
#include "game/framework/button_layer.h"
#include "game/framework/effect_manager.h"
#include "game/framework/hint_path_pop.h"
#include "game/framework/reader_manager.h"
#include "game/framework/screen_manager.h"
#include "game/framework/sound_manager.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_fa_ka_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_ran_fa_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_tool_view.h"
#include "game/stage/screen_metrics.h"

namespace {

constexpr const char* kFilePrefix = "new_faxing_";
constexpr const char* kFileSuffix = ".csb";
constexpr const char* kStageSuffix = "_animate.csb";
constexpr const char* kCombFile = "new_faxing_shuzi_animate.csb";
constexpr const char* kIronFile = "new_faxing_zhibanjia_animate.csb";
constexpr const char* kDotSound = "doudou.mp3";
constexpr const char* kLogTag = "NEWHAIRMAKING";

// A dot's opacity is also its state. The tests compare with 255 exactly, so any other value counts
// as not yet reached.
constexpr std::uint8_t kDotWaiting = 1;
constexpr std::uint8_t kDotMarked = 255;

}  // namespace

NewZhiZuoTouFaParentView::~NewZhiZuoTouFaParentView() = default;

void NewZhiZuoTouFaParentView::onTiShiSuccess() {}

void NewZhiZuoTouFaParentView::addFaKa(int clip) {
    engine::Log::warning(
        kLogTag, "hairstyle " + std::to_string(script_.number) + " takes no clip " + std::to_string(clip));
}

engine::Node* NewZhiZuoTouFaParentView::getChuShi() const {
    return screen_ != nullptr ? screen_->getChuShi() : nullptr;
}

std::string NewZhiZuoTouFaParentView::getStyleFile(int number) {
    return kFilePrefix + std::to_string(number) + kFileSuffix;
}

// Kept apart from onRun so that a style decides when its file loads. A missing file or child
// leaves the pointers null, which the later code tests for.
void NewZhiZuoTouFaParentView::loadStyle() {
    const std::string file = getStyleFile(script_.number);
    engine::Node* ui = ReaderManager::getNodeFromStudio(
        file, ALIGN_BOTTOM, SCALE_FIT, ScreenMetrics::kDesignWidth, ScreenMetrics::kDesignHeight);
    addUINode(ui);
    paths_ = ui != nullptr ? ui->getChildByName(kPathsName) : nullptr;
    wanCheng_ = ui != nullptr ? ui->getChildByName(kFinishedName) : nullptr;
    for (const auto& [node, name] : {std::pair{paths_, kPathsName}, std::pair{wanCheng_, kFinishedName}}) {
        if (node == nullptr) engine::Log::warning(kLogTag, file + ": no child named \"" + name + "\"");
    }
}

void NewZhiZuoTouFaParentView::onRun() {
    if (paths_ != nullptr) {
        for (engine::Node* path : paths_->getChildren()) {
            path->setVisible(false);
            for (engine::Node* dot : path->getChildren()) dot->setOpacity(kDotWaiting);
        }
    }
    if (wanCheng_ != nullptr) wanCheng_->setVisible(false);
    toolView_ = NewZhiZuoTouFaToolView::create(this);
    if (toolView_ != nullptr) addChild(toolView_);
}

engine::Sprite* NewZhiZuoTouFaParentView::getRanSe() const {
    return getUINode() != nullptr ? dynamic_cast<engine::Sprite*>(getUINode()->getChildByName(kDyeSpriteName))
                                  : nullptr;
}

// Steps ---------------------------------------------------------------------------------------------------

void NewZhiZuoTouFaParentView::changeStep(NEW_ZHIZUO_STEP step) {
    // Every step is stored and passed to the tool bar before the switch; the dye, clip and done
    // steps then go on to the finished look.
    styleStep_ = step;
    if (toolView_ != nullptr) toolView_->changeStep(step);
    BaseView* panel = nullptr;
    const char* panelName = nullptr;
    switch (step) {
        case NEW_STEP_DYE_A:
        case NEW_STEP_DYE_B:
            panel = NewZhiZuoTouFaRanFaView::create(this);
            panelName = kDyePanelName;
            break;
        case NEW_STEP_CLIP:
            // The call goes through the virtual addFaKa, so the style itself decides what a clip
            // does.
            panel = NewZhiZuoTouFaFaKaView::create([this](int clip) { addFaKa(clip); });
            panelName = kClipPanelName;
            break;
        case NEW_STEP_DONE:
            break;
        default:
            // The remaining steps are still work in progress: no finished look, no panel and no
            // next button.
            return;
    }
    showFinished();
    if (panel != nullptr) {
        panel->setName(panelName);
        addChild(panel);
    }
    ButtonLayer::getInstance()->setNextVisible(true);
}

void NewZhiZuoTouFaParentView::showFinished() {
    if (wanCheng_ != nullptr) wanCheng_->setVisible(true);
    // The finished look replaces the last stage animation, which would otherwise stay on screen
    // with it.
    if (getUINode() != nullptr) getUINode()->removeChildByName(kStageName, true);
}

// The wait is the given number of seconds, not the length of the animation, so the constants have
// to suit the files.
void NewZhiZuoTouFaParentView::playThen(const char* file, double seconds, std::function<void()> then) {
    engine::Node* animation = ReaderManager::getActionNodeFromStudio(file, ALIGN_NONE, SCALE_NONE, false);
    if (animation != nullptr && getUINode() != nullptr) {
        getUINode()->addChild(animation);
    } else {
        animation = nullptr;
    }
    // Without its animation the style still moves on, from this view.
    engine::Node* holder = animation != nullptr ? animation : this;
    holder->runAction(engine::Sequence::create({
        engine::DelayTime::create(seconds),
        engine::CallFunc::create([animation, then = std::move(then)] {
            // The continuation runs while the animation is still there, so the hair it shows is in
            // place before the animation goes. Removal is last because the animation carries this
            // sequence and may free the callback with it.
            then();
            if (animation != nullptr) animation->removeFromParent();
        }),
    }));
}

void NewZhiZuoTouFaParentView::addShuZiAction() {
    if (engine::Node* arriving = screen_->getChuShi()) arriving->setVisible(false);
    playThen(kCombFile, kCombSeconds, [this] {
        // The script picks the next step: style 1 goes on to NEW_STEP_IRON, style 2 straight to
        // NEW_STEP_HINT_B.
        changeStep(script_.afterComb);
        if (engine::Node* arriving = screen_->getChuShi()) arriving->setVisible(true);
    });
}

void NewZhiZuoTouFaParentView::addZhiJiaBanAction() {
    if (engine::Node* arriving = screen_->getChuShi()) arriving->setVisible(false);
    if (engine::Node* straight = screen_->getLaZhi()) straight->setVisible(false);
    playThen(kIronFile, kIronSeconds, [this] {
        changeStep(script_.afterIron);
        // Only the straightened hair comes back; the arriving hair stays hidden, as the ironed
        // hair now stands in its place.
        if (engine::Node* straight = screen_->getLaZhi()) straight->setVisible(true);
    });
}

// Hint paths ----------------------------------------------------------------------------------------------

engine::Node* NewZhiZuoTouFaParentView::getTiShi() const {
    // With hintIndex_ at 3 this finds "tishi3" inside "tishi". After the last path the index is
    // one past the script's count, so callers must expect null.
    return paths_ != nullptr ? paths_->getChildByName(kPathsName + std::to_string(hintIndex_)) : nullptr;
}

void NewZhiZuoTouFaParentView::addTiShiAction() {
    engine::Node* path = getTiShi();
    if (path == nullptr) return;
    // The tag set in the node file chooses the size: tag 1 pops to 0.6, any other tag to full
    // size.
    HintPathPop::popIn(path, path->getTag() == kSmallPathTag ? kSmallPathScale : 1.0f);
}

void NewZhiZuoTouFaParentView::removeTiShiAction() {
    HintPathPop::popOut(getTiShi(), [this] {
        if (engine::Node* current = getTiShi()) current->setVisible(false);
    });
}

void NewZhiZuoTouFaParentView::onTiShiMove(const engine::Vec2& tip) {
    engine::Node* path = getTiShi();
    if (path == nullptr) return;
    for (engine::Node* dot : path->getChildren()) {
        if (dot->getOpacity() == kDotMarked) continue;
        // Only the first unmarked dot counts, so the dots are followed in order.
        if (getIsClickNodeRect(dot, tip, kDotReach)) {
            dot->setOpacity(kDotMarked);
            EffectManager::getInstance()->playToFlatToInit(dot, 1, 1);
            SoundManager::getInstance()->onPlayEffect(kDotSound);
        }
        // Leaves the loop whether or not the dot was hit, so one call marks at most one dot; a tip
        // that covers two neighbours needs two moves.
        break;
    }
    // Checked on each move, also when no dot was marked. A path without dots passes at once.
    for (engine::Node* dot : path->getChildren()) {
        if (dot->getOpacity() != kDotMarked) return;
    }
    // The handler has to move on to another path, as finishTiShi does by raising the index;
    // otherwise every further move would report the same full path again.
    onTiShiSuccess();
}

void NewZhiZuoTouFaParentView::finishTiShi() {
    // Must run before the index is raised below, because getTiShi looks the path up by it.
    if (engine::Node* path = getTiShi()) path->setVisible(false);
    if (engine::Node* arriving = screen_->getChuShi()) arriving->setVisible(false);
    if (engine::Node* straight = screen_->getLaZhi()) straight->setVisible(false);
    if (engine::Node* ui = getUINode()) {
        // The old stage goes before the new one takes the same name, so the name always finds the
        // current stage.
        ui->removeChildByName(kStageName, true);
        // Built from the index before it is raised: path 5 of style 2 loads
        // "new_faxing_2_5_animate.csb". If that file fails to load, the style still moves on
        // without a stage picture.
        const std::string file =
            kFilePrefix + std::to_string(script_.number) + "_" + std::to_string(hintIndex_) + kStageSuffix;
        if (engine::Node* stage =
                ReaderManager::getActionNodeFromStudio(file, ALIGN_NONE, SCALE_NONE, false)) {
            stage->setName(kStageName);
            ui->addChild(stage, kStageZOrder);
        }
    }
    // Compares the number of the path just finished. With 8 paths, finishing path 7 gives 7 < 8
    // and path 8 pops in; finishing path 8 fails the test, enters afterPaths and leaves the index
    // at 9.
    const int finished = hintIndex_++;
    if (finished < script_.paths) {
        addTiShiAction();
    } else {
        changeStep(script_.afterPaths);
    }
}
