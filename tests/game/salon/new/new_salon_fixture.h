#pragma once

#include <gtest/gtest.h>

#include <string>

#include "engine/scene/node.h"
#include "engine/scene/sprite.h"
#include "game/framework/data_manager.h"
#include "game/framework/draw_manager.h"
#include "game/framework/effect_manager.h"
#include "game/framework/head_manager.h"
#include "game/framework/sound_manager.h"
#include "game/stage/effect_layer.h"
#include "tests/game/salon/opening_fixture.h"

namespace salon_testing {

/// Customer 3's screens entered directly, with a player that drags a tool out of its tray and puts the
/// tool's tip where it should work, the way a finger would.
class NewSalonTest : public OpeningTest {
protected:
    /// A tool flies in or a drag copy grows in within this; a copy slides back within kSlideBackSeconds.
    static constexpr double kSettleSeconds = 1.2;
    static constexpr double kSlideBackSeconds = 0.4;
    /// A pull this far up (window pixels) takes a tool out of a paged tray.
    static constexpr float kPullPixels = 120;

    void SetUp() override {
        resetManagers();
        OpeningTest::SetUp();
        DataManager::getInstance()->setSelectGuKe(3);
    }

    void TearDown() override {
        OpeningTest::TearDown();
        resetManagers();
    }

    /// The drag copy on the effect layer; null when none.
    static engine::Sprite* dragCopy() {
        return dynamic_cast<engine::Sprite*>(
            EffectLayer::getInstance()->getChildByName(EffectLayer::kDropViewName));
    }

    /// Puts the finger down on the tool; a paged tray's tool is then pulled up out of the tray.
    void pickUp(const engine::Node* tool, bool pull, float kx, float ky) {
        ASSERT_NE(tool, nullptr);
        kx_ = kx;
        ky_ = ky;
        finger_ = centreOf(tool);
        touchDown(finger_);
        if (pull) {
            finger_.y += kPullPixels;
            touchMove(finger_);
        }
        step(kSettleSeconds);
    }
    /// The finger goes where the held tool's tip lands on the world point.
    void tipAt(const engine::Vec2& target) {
        engine::Sprite* copy = dragCopy();
        ASSERT_NE(copy, nullptr) << "no tool in the hand";
        const engine::Size size = copy->getContentSize();
        finger_ = {target.x + kx_ * size.width * copy->getScaleX(),
                   target.y - ky_ * size.height * copy->getScaleY()};
        touchMove(finger_);
    }
    void tipOn(const engine::Node* node) { tipAt(centreOf(node)); }
    /// The finger lifts where it is and the copy slides back.
    void release() {
        touchUp(finger_);
        step(kSlideBackSeconds);
    }

    static int loopingSounds() {
        return static_cast<int>(SoundManager::getInstance()->getLoopEffects().size());
    }
    static int guideMarkers() {
        int count = 0;
        for (engine::Node* child : EffectLayer::getInstance()->getChildren())
            count += child->getName() == "tishiquan_head";
        return count;
    }

private:
    static void resetManagers() {
        DrawManager::reset();
        HeadManager::reset();
        EffectManager::reset();
    }

    engine::Vec2 finger_;
    float kx_ = 0;
    float ky_ = 0;
};

}  // namespace salon_testing
