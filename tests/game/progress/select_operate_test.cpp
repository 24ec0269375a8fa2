/*
 * Drives the handle that drags, scales and turns a sticker, by sending touches and then reading
 * the sticker's position, scale and rotation. Where the finger goes down picks the gesture: on the
 * sticker it drags, or removes the handle if it hardly moves; beside the sticker it scales and
 * turns it about its centre. SetUp attaches a first handle, and tests that set a scale or an angle
 * by hand attach a new one before they touch.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/scene/sprite.h"
#include "game/progress/select_operate_manager.h"
#include "game/progress/select_operate_view.h"
#include "game/stage/main_layer.h"
#include "tests/game/progress/records_fixture.h"

namespace {

using testing_support::RecordsTest;

// A 100 x 100 sticker at (300, 600) on a plain parent at the window's origin, allowed from (100, 100) to
// (600, 1100).
class SelectOperateTest : public RecordsTest {
protected:
    void SetUp() override {
        RecordsTest::SetUp();
        board = engine::Node::create();
        MainLayer::getInstance()->addChild(board);
        sticker = engine::Sprite::create();
        sticker->setContentSize(engine::Size(100, 100));
        // With the anchor in the middle the sticker covers (250, 550) to (350, 650) at scale 1,
        // which tells the starts on it from those beside it.
        sticker->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
        sticker->setPosition(300, 600);
        board->addChild(sticker);
        manager()->addSelectOperate(sticker, engine::Vec2(100, 100), engine::Vec2(600, 1100));
    }
    static SelectOperateManager* manager() { return SelectOperateManager::getInstance(); }
    void gesture(const engine::Vec2& from, const engine::Vec2& to) {
        touchDown(from);
        touchMove(to);
        touchUp(to);
    }

    engine::Node* board = nullptr;
    engine::Sprite* sticker = nullptr;
};

TEST_F(SelectOperateTest, TheHandleFramesTheStickerAndANewOneReplacesIt) {
    SelectOperateView* first = manager()->getSelectOperateView();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->getParent(), sticker);
    EXPECT_NEAR(first->getScale() * first->getContentSize().width, 100 + SelectOperateManager::kFrameMargin,
                0.01);
    manager()->addSelectOperate(sticker, engine::Vec2(), engine::Vec2(720, 1280));
    // The old handle must leave the sticker, or two handles would answer the same touch.
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(sticker->getChildren().size(), 1u);
}

TEST_F(SelectOperateTest, ATapOnTheStickerRemovesOnlyTheHandle) {
    // The finger travels 20 across and 10 up, about 22 points, which still counts as a tap and not
    // as a drag.
    gesture(engine::Vec2(300, 600), engine::Vec2(320, 610));
    EXPECT_EQ(manager()->getSelectOperateView(), nullptr);
    EXPECT_EQ(sticker->getParent(), board);
    EXPECT_TRUE(sticker->isVisible());
}

TEST_F(SelectOperateTest, DraggingKeepsTheGripAndLeavingTheBoxRemovesTheSticker) {
    touchDown(engine::Vec2(320, 620));
    touchMove(engine::Vec2(420, 620));
    // The finger went down 20 right of and 20 above the centre and keeps that offset: 420 - 20 =
    // 400 and 620 - 20 = 600.
    EXPECT_EQ(sticker->getPosition(), engine::Vec2(400, 600)) << "the centre does not jump under the finger";
    // With the same offset the centre would come to x = 700, past the box's right edge at 600. The
    // sticker is hidden during the move and is found detached after the lift.
    touchMove(engine::Vec2(720, 620));
    EXPECT_FALSE(sticker->isVisible());
    touchMove(engine::Vec2(420, 620));
    EXPECT_FALSE(sticker->isVisible()) << "coming back inside does not bring it back";
    touchUp(engine::Vec2(420, 620));
    EXPECT_EQ(sticker->getParent(), nullptr);
    EXPECT_EQ(manager()->getSelectOperateView(), nullptr);
}

TEST_F(SelectOperateTest, ScalingStaysBetweenHalfAndDouble) {
    struct Case {
        float startScale;
        float reach;  // finger distance at the end over the distance at the start
        float expected;
    };
    // The second case would reach 1.5 x 2 = 3 and is held at 2; the third would reach 0.25 and is
    // held at 0.5. At scale 1.5 the sticker extends 75 from its centre, so a start 120 away on
    // each axis is still beside it.
    for (const Case& c : {Case{1.0f, 1.5f, 1.5f}, Case{1.5f, 2.0f, 2.0f}, Case{1.0f, 0.25f, 0.5f}}) {
        sticker->setScale(c.startScale);
        sticker->setRotation(0);
        manager()->addSelectOperate(sticker, engine::Vec2(100, 100), engine::Vec2(600, 1100));
        // Beside the sticker, on its diagonal, so the turn stays 0.
        gesture(engine::Vec2(300 + 120, 600 + 120), engine::Vec2(300 + 120 * c.reach, 600 + 120 * c.reach));
        EXPECT_NEAR(sticker->getScale(), c.expected, 1e-4) << c.startScale << " x " << c.reach;
        EXPECT_NEAR(sticker->getRotation(), 0, 1e-3);
    }
}

TEST_F(SelectOperateTest, AStartOnTheCentreLineNeverGivesANanScale) {
    // Straight above the centre: the x distance at the start is 0.
    gesture(engine::Vec2(300, 800), engine::Vec2(300, 900));
    EXPECT_FALSE(std::isnan(sticker->getScale()));
    // The finger's distance from the centre grows from 200 to 300, hence 1.5. A ratio of the x
    // distances alone would be 0 / 0.
    EXPECT_NEAR(sticker->getScale(), 1.5, 1e-4);
}

TEST_F(SelectOperateTest, TurningGoesOnFromTheStickersAngle) {
    sticker->setRotation(30);
    manager()->addSelectOperate(sticker, engine::Vec2(100, 100), engine::Vec2(600, 1100));
    // From due right of the centre to due below: a quarter turn clockwise.
    touchDown(engine::Vec2(450, 600));
    touchMove(engine::Vec2(300, 450));
    // The finger's angle goes from 0 to 90 and is added to the 30 the sticker already had.
    EXPECT_NEAR(sticker->getRotation(), 120, 1e-3);
    touchUp(engine::Vec2(300, 450));
}

TEST_F(SelectOperateTest, TheAngleOfAPointIsClockwiseFromTheRight) {
    SelectOperateView* handle = manager()->getSelectOperateView();
    EXPECT_NEAR(handle->getRotation(engine::Vec2(400, 600)), 0, 1e-3);
    // The y axis points up, so a point below the centre has the smaller y, and a clockwise angle
    // reaches it at 90.
    EXPECT_NEAR(handle->getRotation(engine::Vec2(300, 500)), 90, 1e-3);
    EXPECT_NEAR(handle->getRotation(engine::Vec2(200, 600)), 180, 1e-3);
    EXPECT_NEAR(handle->getRotation(engine::Vec2(300, 700)), 270, 1e-3);
}

}  // namespace
