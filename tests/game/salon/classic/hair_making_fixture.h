#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "engine/io/user_default.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "game/framework/data_manager.h"
#include "game/framework/draw_manager.h"
#include "game/framework/effect_manager.h"
#include "game/framework/head_manager.h"
#include "game/framework/sound_manager.h"
#include "game/progress/trophy_manager.h"
#include "game/salon/classic/zhi_zuo_tou_fa_qing_xi_tool_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_qing_xi_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo_tool_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo_view.h"
#include "game/services/ping_fen_manager.h"
#include "game/stage/effect_layer.h"
#include "tests/game/salon/opening_fixture.h"

namespace salon_testing {

/// Screen 7 entered directly for a chosen customer and hairstyle, with a player that drives its tools the
/// way a finger would: a tool is picked up where it stands, and its working point is put on the parts.
/// Every change of step is noted, so a test can compare the whole course.
class HairMakingTest : public OpeningTest {
protected:
    /// A tool flies in, a path or the bar pops in, a drag copy grows in: all within this.
    static constexpr double kSettleSeconds = 0.6;
    /// A drag copy slides back within this after a release.
    static constexpr double kSlideBackSeconds = 0.4;

    void SetUp() override {
        resetManagers();
        OpeningTest::SetUp();
        // These tests pass the customer choice often; the rating prompt it brings now and then is not theirs.
        engine::UserDefault::getInstance().setBoolForKey(PingFenManager::kRatedKey, true);
    }

    void TearDown() override {
        OpeningTest::TearDown();
        resetManagers();
    }

    /// Enters screen 7 for the customer and hairstyle; the clock stands at 0 for the new screen.
    void enterHairMaking(int customer, int style) {
        DataManager::getInstance()->setSelectGuKe(customer);
        DataManager::getInstance()->setSelectTouFa(style);
        enter(SCENE_HAIR_MAKING);
        washSteps_.clear();
        styleSteps_.clear();
        pathWhenWashedHairHid_ = 0;
        ASSERT_NE(screen(), nullptr);
    }

    static ZhiZuoTouFaView* screen() { return screenView<ZhiZuoTouFaView>(); }
    static ZhiZuoTouFaQingXiView* wash() { return screen() != nullptr ? screen()->getQingXiView() : nullptr; }
    static ZhiZuoTouFaZhiZuoView* style() { return screen() != nullptr ? screen()->getStyleView() : nullptr; }
    static engine::Node* part(const char* name) { return wash()->getGuKePart(name); }
    static int opacityOf(const char* name) { return part(name) != nullptr ? part(name)->getOpacity() : -1; }

    /// The clock runs on frame by frame; every change of step is noted.
    void advance(double seconds) {
        const int frames = static_cast<int>(seconds * 60 + 0.5);
        for (int i = 0; i < frames; ++i) {
            step(kFrameSeconds);
            note();
        }
    }
    void down(const engine::Vec2& at) {
        touchDown(at);
        note();
    }
    void move(const engine::Vec2& at) {
        touchMove(at);
        note();
    }
    void up(const engine::Vec2& at) {
        touchUp(at);
        note();
        advance(kSlideBackSeconds);
    }

    // Tools ------------------------------------------------------------------------------------------------

    /// Where each tool works, as fractions of its drag picture's scaled size from the finger.
    static engine::Vec2 tipFactors(const std::string& tool) {
        static const std::map<std::string, engine::Vec2> kFactors = {
            {"xifaye", {-0.3f, 0.3f}},      {"pentou", {-0.8f, 0.3f}},    {"chuifengji", {-1.3f, 0.3f}},
            {"jiandao", {-0.8f, 0.1f}},     {"shuzi", {-0.5f, 0.51f}},    {"juanfaqi", {-0.51f, 0.41f}},
            {"zhijiaban", {-0.58f, 0.35f}}, {"fajia_hua", {-0.3f, 0.3f}}, {"faqia_wangguan", {-0.3f, 0.3f}},
            {"pijin", {-0.3f, 0.3f}},       {"dingxingji", {0, 0}},
        };
        return kFactors.at(tool);
    }
    /// The shown tool of a tool bar's first page; null when none is shown.
    static engine::Node* shownTool(const BaseView* bar) {
        engine::Node* page = bar->getUINode()->getChildByName("tool")->getChildByName("tool1");
        for (engine::Node* tool : page->getChildren()) {
            if (tool->isVisible() && tool->getOpacity() == 255) return tool;
        }
        return nullptr;
    }
    /// Puts the finger on the bar's shown tool and lets the drag copy grow in.
    engine::Node* pickUp(const BaseView* bar) {
        engine::Node* tool = shownTool(bar);
        EXPECT_NE(tool, nullptr) << "no tool is offered";
        if (tool == nullptr) return nullptr;
        tool_ = tool->getName();
        finger_ = centreOf(tool);
        down(finger_);
        advance(kSettleSeconds);
        return tool;
    }
    /// The drag copy on the effect layer; null when none.
    static engine::Sprite* dragCopy() {
        return dynamic_cast<engine::Sprite*>(
            EffectLayer::getInstance()->getChildByName(EffectLayer::kDropViewName));
    }
    /// Moves the finger so that the held tool's working point lands on the world point.
    void workAt(const engine::Vec2& target) {
        engine::Sprite* copy = dragCopy();
        ASSERT_NE(copy, nullptr) << "no tool in the hand";
        const engine::Vec2 k = tipFactors(tool_);
        const engine::Size size = copy->getContentSize();
        finger_ = {target.x - k.x * size.width * copy->getScaleX(),
                   target.y - k.y * size.height * copy->getScaleY()};
        move(finger_);
    }
    void workOn(const engine::Node* node) { workAt(centreOf(node)); }
    void release() { up(finger_); }

    // Courses ----------------------------------------------------------------------------------------------

    /// Plays the whole wash: clips, untying, shampoo, shower, dryer, scissors and comb as the step asks.
    void playWash() {
        advance(ZhiZuoTouFaQingXiView::kStartDelaySeconds + kSettleSeconds);
        for (int guard = 0; guard < 20 && wash()->getWashStep() != QINGXI_DONE; ++guard) playWashStep();
    }
    void playWashStep();
    void takeOutClips();
    void letHairDown();
    void useWashTool();

    /// Plays the hairstyle from its first step to its end.
    void playStyle() {
        advance(ZhiZuoTouFaZhiZuoView::kStartDelaySeconds + kSettleSeconds);
        for (int guard = 0; guard < 40 && style()->getStyleStep() != ZHIZUO_DONE; ++guard) playStyleStep();
    }
    void playStyleStep();
    /// Follows the current path and the paths that pop in after it in the same stroke.
    void followPaths();
    void ironCurls();

    /// Skips the wash: the customer is washed and the hairstyle begins.
    void skipWash() {
        advance(ZhiZuoTouFaQingXiView::kStartDelaySeconds + kFrameSeconds);
        wash()->onChangeStep(QINGXI_DONE);
        ASSERT_NE(style(), nullptr);
        styleSteps_.clear();
    }

    /// The steps in the order they were entered.
    const std::vector<int>& washSteps() const { return washSteps_; }
    const std::vector<int>& styleSteps() const { return styleSteps_; }
    /// The path the style was on when the washed hair was hidden; 0 while it shows.
    int pathWhenWashedHairHid() const { return pathWhenWashedHairHid_; }

    static int loopingSounds() {
        return static_cast<int>(SoundManager::getInstance()->getLoopEffects().size());
    }

private:
    void note() {
        if (screen() == nullptr) return;
        if (wash() != nullptr && (washSteps_.empty() || washSteps_.back() != wash()->getWashStep()))
            washSteps_.push_back(wash()->getWashStep());
        if (style() == nullptr) return;
        if (styleSteps_.empty() || styleSteps_.back() != style()->getStyleStep())
            styleSteps_.push_back(style()->getStyleStep());
        engine::Node* neat = part(ZhiZuoTouFaQingXiView::kNeatHairName);
        if (pathWhenWashedHairHid_ == 0 && neat != nullptr && !neat->isVisible())
            pathWhenWashedHairHid_ = style()->getHintIndex() - 1;
    }

    static void resetManagers() {
        TrophyManager::reset();
        DrawManager::reset();
        HeadManager::reset();
        EffectManager::reset();
    }

    std::string tool_;
    engine::Vec2 finger_;
    std::vector<int> washSteps_;
    std::vector<int> styleSteps_;
    int pathWhenWashedHairHid_ = 0;
};

inline void HairMakingTest::playWashStep() {
    switch (wash()->getWashStep()) {
        case QINGXI_CLIPS:
            return takeOutClips();
        case QINGXI_UNTIE:
            return letHairDown();
        default:
            return useWashTool();
    }
}

inline void HairMakingTest::takeOutClips() {
    engine::Node* tray = wash()->getUINode()->getChildByName("panzi");
    for (engine::Node* clip : part(ZhiZuoTouFaQingXiView::kTiedHairName)->getChildren()) {
        down(centreOf(clip));
        advance(kSettleSeconds);
        move(centreOf(tray));
        up(centreOf(tray));
    }
    advance(kSettleSeconds);
}

inline void HairMakingTest::letHairDown() {
    const engine::Vec2 at = centreOf(part(ZhiZuoTouFaQingXiView::kTiedHairName));
    down(at);
    up(at);
    advance(ZhiZuoTouFaQingXiView::kUntieSeconds + kSettleSeconds);
}

inline void HairMakingTest::useWashTool() {
    using Wash = ZhiZuoTouFaQingXiView;
    const QINGXITOUFA_STEP before = wash()->getWashStep();
    if (pickUp(wash()->getWashToolView()) == nullptr) return;
    auto eachChild = [this](const char* group) {
        engine::Node* holder = part(group);
        if (holder == nullptr) return;
        for (engine::Node* child : holder->getChildren()) workOn(child);
    };
    auto repeatOn = [this](const char* layer, int moves) {
        for (int i = 0; i < moves; ++i) workOn(part(layer));
    };
    switch (before) {
        case QINGXI_SHAMPOO:
            eachChild(Wash::kBubblesName);
            break;
        case QINGXI_SHOWER:
            eachChild(Wash::kBubblesName);
            eachChild(Wash::kDropsName);
            repeatOn(Wash::kDryHairName, 51);
            break;
        case QINGXI_DRY:
            eachChild(Wash::kDropsName);
            repeatOn(Wash::kWetHairName, 51);
            break;
        case QINGXI_CUT:
            eachChild(Wash::kCutPointsName);
            break;
        case QINGXI_COMB:
            repeatOn(wash()->getIsFirstCustomer() ? Wash::kDryHairName : Wash::kCutHairName, 128);
            break;
        default:
            break;
    }
    release();
    advance(before == QINGXI_CUT ? Wash::kCutSeconds + kSettleSeconds : kSettleSeconds);
}

inline void HairMakingTest::playStyleStep() {
    using Style = ZhiZuoTouFaZhiZuoView;
    const ZHIZUOTOUFA_STEP before = style()->getStyleStep();
    if (pickUp(style()->getStyleToolView()) == nullptr) return;
    switch (before) {
        case ZHIZUO_COMB:
        case ZHIZUO_COMB_AGAIN:
        case ZHIZUO_SCISSORS:
            followPaths();
            break;
        case ZHIZUO_IRON:
            ironCurls();
            break;
        case ZHIZUO_CURLER:
            workOn(style()->getTangFaTarget());
            break;
        case ZHIZUO_FLOWER_CLIP:
        case ZHIZUO_CROWN_CLIP:
            workOn(style()->getUIChild(Style::kClipTargetName));
            break;
        case ZHIZUO_HAIR_TIE:
            workOn(style()->getUIChild(Style::kHairTieTargetName));
            break;
        default:
            break;
    }
    release();
    advance(kSettleSeconds);
}

inline void HairMakingTest::followPaths() {
    const ZHIZUOTOUFA_STEP stroke = style()->getStyleStep();
    while (style()->getStyleStep() == stroke && style()->getTiShi() != nullptr) {
        const int path = style()->getHintIndex();
        advance(kSettleSeconds);
        for (engine::Node* point : style()->getTiShi()->getChildren()) {
            workOn(point);
            if (style()->getHintIndex() != path) break;
        }
        if (style()->getHintIndex() == path) return;  // the path did not finish
    }
}

inline void HairMakingTest::ironCurls() {
    for (int guard = 0; guard < 200; ++guard) {
        bool any = false;
        for (engine::Node* curl : style()->getCurls()) {
            if (curl->getOpacity() == 0) continue;
            any = true;
            workOn(curl);
        }
        if (!any) return;
    }
}

}  // namespace salon_testing
