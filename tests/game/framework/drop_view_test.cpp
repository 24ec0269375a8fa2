/*
 * Checks dragging by calling the drag operations of DropView directly on a view in the main layer.
 * onDropBegin puts a copy of the chosen node in the effect layer, onDropMove follows the finger,
 * and onDropEnd lets the copy slide back before it goes and the original shows again. The tests
 * therefore step the clock past the slide before they look at the end state. They also cover how
 * different nodes are copied, and drags that are interrupted, repeated or have no node.
 */
#include "game/framework/drop_view.h"

#include <gtest/gtest.h>

#include <string>

#include "engine/event/touch.h"
#include "engine/render/texture.h"
#include "engine/scene/motion_streak.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/stage/effect_layer.h"
#include "game/stage/main_layer.h"
#include "tests/game/framework/framework_view_fixture.h"
#include "tests/support/log_capture.h"

namespace {

constexpr float kTolerance = 1e-3f;
// The extra 0.05 s lets the slide finish within the step; checking earlier could still find the
// copy.
constexpr double kAfterSlideBack = DropView::kSlideBackSeconds + 0.05;

// A drag-and-drop view with nothing of its own: the tests call its drag operations directly.
class ProbeDrop final : public DropView {
public:
    static ProbeDrop* create() { return engine::createAutoreleased<ProbeDrop>(); }
    ProbeDrop() = default;
};

class DropViewTest : public framework_views::ViewTest {
protected:
    void SetUp() override {
        ViewTest::SetUp();
        view_ = ProbeDrop::create();
        MainLayer::getInstance()->addChild(view_);
    }

    // A sprite tool of two levels below it: a sprite child holding a plain grandchild.
    engine::Sprite* addTool() {
        engine::Sprite* tool = engine::Sprite::create("mainbtn_home.png");
        tool->setPosition(200, 300);
        tool->setScale(1.5f);
        engine::Sprite* child = engine::Sprite::create("mainbtn_save.png");
        child->setName("child");
        // The plain node two levels down is what tells the two kinds of copy apart.
        child->addChild(engine::Node::create());
        tool->addChild(child);
        view_->addChild(tool);
        return tool;
    }

    // A plain pointer, since the scene tree owns the view; a test that takes the view out must
    // clear it.
    ProbeDrop* view_ = nullptr;
    engine::Touch finger_{0, engine::Vec2(250, 400)};
};

TEST_F(DropViewTest, AnEmptyFileCopiesTheNodeAndItsChildrenAReaderCopyAlsoItsGrandchildren) {
    struct Case {
        const char* file;
        std::size_t grandchildren;
    };
    const Case cases[] = {{"", 0}, {DropView::kReaderCopy, 1}};
    for (const Case& c : cases) {
        engine::Sprite* tool = addTool();
        view_->setDropNode(tool);
        // The third argument is false here, which hides the original during the drag; true keeps
        // it in view.
        view_->onDropBegin(&finger_, c.file, false, 0, 1.2f, false);
        auto* copy = dynamic_cast<engine::Sprite*>(view_->getDropingView());
        ASSERT_NE(copy, nullptr) << c.file;
        EXPECT_EQ(copy, dropCopy());
        EXPECT_EQ(copy->getTexture(), tool->getTexture()) << c.file;
        ASSERT_EQ(copy->getChildrenCount(), 1u) << c.file;
        auto* childCopy = dynamic_cast<engine::Sprite*>(copy->getChildren().front());
        ASSERT_NE(childCopy, nullptr) << c.file;
        EXPECT_EQ(childCopy->getTexture(),
                  static_cast<engine::Sprite*>(tool->getChildByName("child"))->getTexture());
        EXPECT_EQ(childCopy->getChildrenCount(), c.grandchildren) << c.file;
        EXPECT_FALSE(tool->isVisible());
        // Each case ends its own drag, so the next one starts without a copy and without a hidden
        // tool.
        view_->onDropEnd(&finger_);
        step(kAfterSlideBack);
        EXPECT_TRUE(tool->isVisible());
        EXPECT_EQ(dropCopy(), nullptr);
    }
}

TEST_F(DropViewTest, AnyOtherFileIsThePictureOfTheCopy) {
    view_->setDropNode(addTool());
    view_->onDropBegin(&finger_, "mainbtn_next.png", true, 0, 1, false);
    ASSERT_NE(view_->getDropingView(), nullptr);
    EXPECT_EQ(view_->getDropingView()->getPictureName().find("mainbtn_next.png") != std::string::npos, true);
    EXPECT_EQ(view_->getDropingView()->getChildrenCount(), 0u);
    EXPECT_TRUE(view_->getDropNode()->isVisible());  // kept visible as asked
    // Without the node's own scale: the window's scale only.
    step(DropView::kGrowSeconds + 0.05);
    // The tool is scaled by 1.5, but a copy made from a picture file grows to 1 times the window's
    // scale.
    EXPECT_NEAR(view_->getDropingView()->getScaleX(), uiScale(), kTolerance);
}

TEST_F(DropViewTest, ASpriteCopyTakesTheLookAndPlaceAnOtherNodeOnlyItsBox) {
    engine::Sprite* sprite = engine::Sprite::create("mainbtn_home.png");
    // The values set here are unlike those of a new sprite, so a property left at its default
    // shows up below.
    sprite->setAnchorPoint(engine::Vec2(0.2f, 0.7f));
    sprite->setPosition(30, 40);
    sprite->setScale(0.5f, 2);
    sprite->setOpacity(100);
    sprite->setVisible(false);
    engine::RefPtr<engine::Node> copy(view_->addReaderDropView(sprite));
    auto* spriteCopy = dynamic_cast<engine::Sprite*>(copy.get());
    ASSERT_NE(spriteCopy, nullptr);
    EXPECT_EQ(spriteCopy->getTexture(), sprite->getTexture());
    EXPECT_NEAR(spriteCopy->getAnchorPoint().x, 0.2f, kTolerance);
    EXPECT_NEAR(spriteCopy->getPositionY(), 40, kTolerance);
    EXPECT_NEAR(spriteCopy->getScaleY(), 2, kTolerance);
    EXPECT_EQ(spriteCopy->getOpacity(), 100);
    EXPECT_FALSE(spriteCopy->isVisible());
    EXPECT_EQ(spriteCopy->getParent(), nullptr);

    engine::Node* plain = engine::Node::create();
    plain->setContentSize(engine::Size(70, 80));
    plain->setAnchorPoint(engine::Vec2(1, 1));
    plain->setPosition(5, 5);
    engine::RefPtr<engine::Node> plainCopy(view_->addReaderDropView(plain));
    ASSERT_TRUE(plainCopy);
    EXPECT_EQ(dynamic_cast<engine::Sprite*>(plainCopy.get()), nullptr);
    EXPECT_NEAR(plainCopy->getContentSize().width, 70, kTolerance);
    EXPECT_NEAR(plainCopy->getAnchorPoint().y, 1, kTolerance);
    EXPECT_NEAR(plainCopy->getPositionX(), 0, kTolerance);  // nothing but the box
    EXPECT_EQ(view_->addReaderDropView(nullptr), nullptr);
}

TEST_F(DropViewTest, ADragWithoutADropNodeMakesNoCopy) {
    testing_support::LogCapture log;
    view_->onDropBegin(&finger_, "", false, 0, 1.2f, false);
    EXPECT_EQ(dropCopy(), nullptr);
    EXPECT_TRUE(log.contains("without a drop node"));
    // The drag is given up without the sound, so nothing is heard for a drag that has no copy.
    EXPECT_EQ(timesPlayed(DropView::kDropSound), 0);
}

TEST_F(DropViewTest, ASecondDragReplacesTheFirstCopyRatherThanLeavingItBehind) {
    engine::Sprite* first = addTool();
    engine::Sprite* second = addTool();
    view_->setDropNode(first);
    view_->onDropBegin(&finger_, "", false, 0, 1.2f, false);
    view_->setDropNode(second);
    // The first drag gets no onDropEnd; starting another has to clean up after it by itself.
    view_->onDropBegin(&finger_, "", false, 0, 1.2f, false);
    int copies = 0;
    for (engine::Node* child : EffectLayer::getInstance()->getChildren()) {
        if (child->getName() == EffectLayer::kDropViewName) ++copies;
    }
    EXPECT_EQ(copies, 1);
    // No time has passed since the second drag began, so the first tool is shown at once and not
    // after a slide.
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(second->isVisible());
    view_->onDropEnd(&finger_);
    step(kAfterSlideBack);
    EXPECT_EQ(dropCopy(), nullptr);
    EXPECT_TRUE(second->isVisible());
}

TEST_F(DropViewTest, TheStreakFollowsTheCopyAndGoesWhenTheDragEnds) {
    view_->setDropNode(addTool());
    view_->onDropBegin(&finger_, "", false, 0, 1.2f, true);
    engine::MotionStreak* streak = nullptr;
    // The streak is a child of the effect layer, like the copy, and is found there by its type.
    for (engine::Node* child : EffectLayer::getInstance()->getChildren()) {
        if (auto* found = dynamic_cast<engine::MotionStreak*>(child)) streak = found;
    }
    ASSERT_NE(streak, nullptr);
    // Keeps the streak alive after its removal, so that its parent can be read.
    engine::RefPtr<engine::MotionStreak> kept(streak);
    finger_.moveTo(engine::Vec2(400, 500));
    view_->onDropMove(&finger_);
    EXPECT_NEAR(streak->getPositionX(), 400, kTolerance);
    view_->onDropEnd(&finger_);
    // The streak is gone as soon as the drag ends, while the copy still has its slide ahead.
    EXPECT_EQ(streak->getParent(), nullptr);
}

TEST_F(DropViewTest, TheCopyIsRemovedWhenTheViewLeavesTheScene) {
    // The tool is a child of the view, so without this reference it could go away with the view
    // before the last checks.
    engine::RefPtr<engine::Sprite> tool(addTool());
    view_->setDropNode(tool.get());
    view_->onDropBegin(&finger_, "", false, 0, 1.2f, false);
    ASSERT_NE(dropCopy(), nullptr);
    view_->removeFromParent();
    view_ = nullptr;
    settle();
    EXPECT_EQ(dropCopy(), nullptr);
    EXPECT_TRUE(tool->isVisible());
    // Runs past the slide time, so work still waiting for the removed view would come due inside
    // the test.
    step(kAfterSlideBack);
}

// A render texture is copied as a picture of what it holds, which needs a renderer to read it back.
class DropViewRenderTest : public DropViewTest {
protected:
    bool wantsRenderer() const override { return true; }
};

TEST_F(DropViewRenderTest, ARenderTextureIsCopiedAsAPictureOfItsPixels) {
    engine::RenderTexture* target = engine::RenderTexture::create(40, 30);
    ASSERT_NE(target, nullptr);
    // The copy takes its anchor from this inner sprite, while its position comes from the render
    // texture node itself.
    target->getSprite()->setAnchorPoint(engine::Vec2(0, 1));
    target->setPosition(12, 34);
    engine::RefPtr<engine::Node> copy(view_->addReaderDropView(target));
    auto* picture = dynamic_cast<engine::Sprite*>(copy.get());
    ASSERT_NE(picture, nullptr);
    ASSERT_NE(picture->getTexture(), nullptr);
    EXPECT_EQ(picture->getTexture()->getPixelsWide(), 40);
    EXPECT_EQ(picture->getTexture()->getPixelsHigh(), 30);
    EXPECT_NEAR(picture->getAnchorPoint().y, 1, kTolerance);
    EXPECT_NEAR(picture->getPositionX(), 12, kTolerance);
}

}  // namespace
