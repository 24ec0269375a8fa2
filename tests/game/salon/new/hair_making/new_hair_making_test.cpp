/*
 * Drives the hair making screen from the arriving hair to the finished look, then the clip and dye
 * panels that follow for some styles. Combing leads either to ironing or straight to a row of
 * dotted paths, and each finished path adds a lock to a stage until the finished hair replaces it.
 * The helpers repeat this course, so a test can start at the step it cares about. The dye tests
 * jump to the dye step and compare single pixels of the painted picture with a blend worked out
 * here.
 */
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "game/framework/list_icon_view.h"
#include "game/host/host_callbacks.h"
#include "game/progress/lock_manager.h"
#include "game/progress/lock_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_parent_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_ran_fa_list_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_ran_fa_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_tool_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_view.h"
#include "tests/game/salon/new/new_salon_fixture.h"

namespace salon_testing {
namespace {

using Screen = NewZhiZuoTouFaView;
using Style = NewZhiZuoTouFaParentView;
using Bar = NewZhiZuoTouFaToolView;
using Dye = NewZhiZuoTouFaRanFaView;
using Pixel = std::array<int, 4>;

// Screen 13 entered directly with a chosen hairstyle; the comb and the iron are taken where they stand.
class NewHairMakingTest : public NewSalonTest {
protected:
    void enterStyle(int style) {
        // The choice is stored before the screen is entered, so that the screen is built for this
        // style.
        DataManager::getInstance()->setSelectTouFa(style);
        enter(SCENE_STYLE_MAKING);
        ASSERT_NE(screen(), nullptr);
        ASSERT_NE(style_(), nullptr);
        step(kSettleSeconds);
    }
    static Screen* screen() { return screenView<Screen>(); }
    // A function and not a field, despite the underscore: it asks the current screen each time, so
    // it stays right after a scene change.
    static Style* style_() { return screen()->getStyleView(); }
    static NEW_ZHIZUO_STEP stepNow() { return style_()->getStyleStep(); }
    static engine::Node* barTool(const char* name) {
        return style_()
            ->getToolView()
            ->getUINode()
            ->getChildByName("tool")
            ->getChildByName("tool1")
            ->getChildByName(name);
    }
    // Both checks are needed, since a tool can be put away by opacity alone, as the used iron is
    // at 0.
    static bool offered(const char* name) {
        return barTool(name)->isVisible() && barTool(name)->getOpacity() == 255;
    }

    // The x of the tip is handed over with its sign turned, for the comb and the iron alike.
    void takeComb() { pickUp(barTool(Bar::kCombName), false, -Bar::kCombTipX, Bar::kCombTipY); }
    void takeIron() { pickUp(barTool(Bar::kIronName), false, -Bar::kIronTipX, Bar::kIronTipY); }

    /// Combs the arriving hair, and irons it when the style asks.
    void combAndIron() {
        takeComb();
        tipOn(screen()->getChuShi());
        release();
        step(Style::kCombSeconds + kSettleSeconds);
        // Styles 2 and 4 go from the comb straight to their paths, so there is nothing to iron.
        if (stepNow() != NEW_STEP_IRON) return;
        takeIron();
        tipOn(screen()->getChuShi());
        release();
        step(Style::kIronSeconds + kSettleSeconds);
    }
    /// Follows every path in one stroke, letting each new path pop in first.
    void followAllPaths() {
        takeComb();
        // The guard ends the loop if a path never finishes; 20 leaves room above the longest
        // style, which has 14 paths.
        for (int guard = 0; guard < 20 && Bar::isHintStep(stepNow()); ++guard) {
            // Asked anew on each turn, because finishing a path puts the next one in its place.
            engine::Node* path = style_()->getTiShi();
            ASSERT_NE(path, nullptr);
            for (engine::Node* dot : path->getChildren()) tipOn(dot);
            step(kSettleSeconds);
            // Each stage holds its last frame: the hair under the locks and every lock so far, all shown.
            if (engine::Node* stage = style_()->getUINode()->getChildByName(Style::kStageName)) {
                // The hint index is the path now due. After path 1 it is 2, and the stage holds
                // two layers: the hair under the locks and one lock.
                EXPECT_EQ(static_cast<int>(stage->getChildrenCount()), style_()->getHintIndex());
                for (engine::Node* layer : stage->getChildren()) EXPECT_EQ(layer->getOpacity(), 255);
            }
        }
        release();
    }
    void playToTheEnd() {
        combAndIron();
        followAllPaths();
    }
};

TEST_F(NewHairMakingTest, ArrivesWithOnlyTheCombAndNoNextButton) {
    enterStyle(1);
    EXPECT_EQ(stepNow(), NEW_STEP_COMB);
    EXPECT_TRUE(offered(Bar::kCombName));
    EXPECT_FALSE(barTool(Bar::kIronName)->isVisible());
    EXPECT_FALSE(nextVisible());
    EXPECT_FALSE(screen()->getLaZhi()->isVisible());
    EXPECT_FALSE(screen()->getCamera()->isVisible());
    EXPECT_FALSE(style_()->getWanCheng()->isVisible());
}

TEST_F(NewHairMakingTest, CombingTheArrivingHairLeadsOnByTheStyle) {
    struct Case {
        int style;
        NEW_ZHIZUO_STEP next;
        const char* offeredTool;
    };
    // Only the even styles skip the iron, and styles 2 and 4 go on to different hint steps.
    for (const Case& c : {Case{1, NEW_STEP_IRON, Bar::kIronName}, Case{2, NEW_STEP_HINT_B, Bar::kCombName},
                          Case{3, NEW_STEP_IRON, Bar::kIronName}, Case{4, NEW_STEP_HINT_D, Bar::kCombName}}) {
        SCOPED_TRACE(c.style);
        enterStyle(c.style);
        // Off the hair: the comb only comes back.
        takeComb();
        tipAt({2, 2});
        release();
        EXPECT_EQ(stepNow(), NEW_STEP_COMB);
        takeComb();
        tipOn(screen()->getChuShi());
        // The comb and the arriving hair are both hidden while the combing plays; the hair is back
        // when the next step begins.
        EXPECT_FALSE(dragCopy()->isVisible());
        EXPECT_FALSE(screen()->getChuShi()->isVisible());
        release();
        step(Style::kCombSeconds);
        EXPECT_EQ(stepNow(), c.next);
        EXPECT_TRUE(screen()->getChuShi()->isVisible());
        step(kSettleSeconds);
        EXPECT_TRUE(offered(c.offeredTool));
    }
}

TEST_F(NewHairMakingTest, IroningStraightensTheHairInASecond) {
    enterStyle(3);
    takeComb();
    tipOn(screen()->getChuShi());
    release();
    step(Style::kCombSeconds + kSettleSeconds);
    takeIron();
    tipOn(screen()->getChuShi());
    // The straight hair may not show on touch; it replaces the arriving hair only after
    // kIronSeconds.
    EXPECT_FALSE(screen()->getLaZhi()->isVisible());
    release();
    step(Style::kIronSeconds);
    EXPECT_EQ(stepNow(), NEW_STEP_HINT_D);
    EXPECT_TRUE(screen()->getLaZhi()->isVisible());
    EXPECT_FALSE(screen()->getChuShi()->isVisible());
    // The iron stays put away once used; only the comb comes.
    step(kSettleSeconds);
    EXPECT_TRUE(offered(Bar::kCombName));
    EXPECT_EQ(barTool(Bar::kIronName)->getOpacity(), 0);
}

TEST_F(NewHairMakingTest, DotsCountOnlyInTheirOrder) {
    enterStyle(2);
    combAndIron();
    takeComb();
    engine::Node* path = style_()->getTiShi();
    // With three dots the first, the second and the last are different nodes, so each check below
    // looks at its own dot.
    ASSERT_GE(path->getChildrenCount(), 3u);
    engine::Node* last = path->getChildren().back();
    // Touched out of turn, the last dot stays at opacity 1. The first then counts at once, so the
    // wrong touch blocks nothing, and the second dot still waits.
    tipOn(last);
    EXPECT_EQ(last->getOpacity(), 1);
    tipOn(path->getChildren().front());
    EXPECT_EQ(path->getChildren().front()->getOpacity(), 255);
    EXPECT_EQ(path->getChildren()[1]->getOpacity(), 1);
    release();
}

TEST_F(NewHairMakingTest, AFinishedPathShowsTheNextAtOnceWhichShrinksAwayOnRelease) {
    enterStyle(2);
    combAndIron();
    takeComb();
    for (engine::Node* dot : style_()->getTiShi()->getChildren()) tipOn(dot);
    // The index moves on while the comb is still held, without waiting for the release.
    ASSERT_EQ(style_()->getHintIndex(), 2);
    engine::Node* next = style_()->getTiShi();
    EXPECT_TRUE(next->isVisible());
    engine::Node* stage = style_()->getUINode()->getChildByName(Style::kStageName);
    ASSERT_NE(stage, nullptr);
    EXPECT_EQ(stage->getLocalZOrder(), Style::kStageZOrder);
    EXPECT_EQ(stage->getChildrenCount(), 2u) << "the hair under the locks and lock 1";
    release();
    step(Style::kPopSeconds);
    EXPECT_FALSE(next->isVisible());
    // Taking the comb brings the path back at full scale, with no time stepped in between.
    takeComb();
    EXPECT_TRUE(next->isVisible());
    EXPECT_FLOAT_EQ(next->getScaleY(), 1);
    release();
}

TEST_F(NewHairMakingTest, APathGrowsToItsSizeAndKeepsItsMirroring) {
    enterStyle(1);
    combAndIron();
    ASSERT_EQ(stepNow(), NEW_STEP_HINT_A);
    engine::Node* path = style_()->getTiShi();
    // The test gives the path its tag and its mirroring itself, so it does not depend on how the
    // path was laid out.
    path->setTag(Style::kSmallPathTag);
    path->setScaleX(-1);
    takeComb();
    // The size comes from the tag and the sign from the path's own x scale, so only x is negative.
    EXPECT_FLOAT_EQ(path->getScaleX(), -Style::kSmallPathScale);
    EXPECT_FLOAT_EQ(path->getScaleY(), Style::kSmallPathScale);
    release();
    step(Style::kPopSeconds);
    // The shrink has to end short of zero, or the sign that carries the mirroring would be lost.
    EXPECT_LT(path->getScaleX(), 0);
}

TEST_F(NewHairMakingTest, EachStyleRunsAllItsPathsToItsFinishedLook) {
    struct Case {
        int style;
        int paths;
        NEW_ZHIZUO_STEP last;
        const char* panel;
    };
    for (const Case& c :
         {Case{1, 8, NEW_STEP_DYE_A, Style::kDyePanelName}, Case{2, 12, NEW_STEP_CLIP, Style::kClipPanelName},
          Case{3, 14, NEW_STEP_DONE, nullptr}, Case{4, 11, NEW_STEP_DYE_B, Style::kDyePanelName}}) {
        SCOPED_TRACE(c.style);
        enterStyle(c.style);
        playToTheEnd();
        EXPECT_EQ(stepNow(), c.last);
        // The index ends one past the last path, so style 3 with its 14 paths stops at 15.
        EXPECT_EQ(style_()->getHintIndex(), c.paths + 1);
        EXPECT_TRUE(style_()->getWanCheng()->isVisible());
        EXPECT_EQ(style_()->getUINode()->getChildByName(Style::kStageName), nullptr);
        EXPECT_TRUE(nextVisible());
        for (const char* panel : {Style::kDyePanelName, Style::kClipPanelName}) {
            // The null check comes first because style 3 has no panel, and a std::string must not
            // be compared with a null pointer.
            const bool wanted = c.panel != nullptr && std::string(panel) == c.panel;
            EXPECT_EQ(style_()->getChildByName(panel) != nullptr, wanted) << panel;
        }
        EXPECT_FALSE(offered(Bar::kCombName));
    }
}

TEST_F(NewHairMakingTest, TheFirstNextPressBringsTheCameraTheSecondLeadsToCustomerChoice) {
    enterStyle(4);
    playToTheEnd();
    // The first press stays on this screen: it puts away the tool bar and the dye panel and shows
    // the camera.
    ButtonLayer::getInstance()->onNext(nullptr);
    EXPECT_FALSE(style_()->getToolView()->isVisible());
    EXPECT_EQ(style_()->getChildByName(Style::kDyePanelName), nullptr);
    EXPECT_TRUE(screen()->getCamera()->isVisible());
    step(kSettleSeconds);
    // A tap on the camera neither hides it nor leaves the screen; only the second press of Next
    // moves on.
    tapNode(screen()->getCamera());
    EXPECT_TRUE(screen()->getCamera()->isVisible());
    EXPECT_EQ(currentScene(), SCENE_STYLE_MAKING);
    ButtonLayer::getInstance()->onNext(nullptr);
    // The cover goes up at once, while the scene behind it is checked only after the change has
    // had four seconds.
    EXPECT_NE(cover(), nullptr);
    step(4);
    EXPECT_EQ(currentScene(), SCENE_CHOOSE_CUSTOMER);
}

TEST_F(NewHairMakingTest, AStyleNumberOutOfRangeMakesStyleOne) {
    enterStyle(9);
    EXPECT_EQ(style_()->getStyleNumber(), 1);
}

// The clip panel of style 2.
TEST_F(NewHairMakingTest, AClipTappedOnTheStripReplacesTheLastOne) {
    enterStyle(2);
    playToTheEnd();
    step(kSettleSeconds);
    // The strip is looked up as the panel's first child, and the cast gives null if something else
    // stands there.
    auto* strip =
        dynamic_cast<ListView*>(style_()->getChildByName(Style::kClipPanelName)->getChildren().front());
    ASSERT_NE(strip, nullptr);
    ASSERT_EQ(strip->getCellViews().size(), 8u);
    auto* clip = dynamic_cast<engine::Sprite*>(style_()->getWanCheng()->getChildByName(Style::kClipName));
    for (int n : {1, 2}) {
        const int sparkles = effectCount("dress.mp3");
        // Cell indices start at 0 and picture numbers at 1, so clip 2 sits in cell 1.
        tapNode(strip->getCellViews()[static_cast<std::size_t>(n - 1)].get());
        // Textures are compared by address, which relies on the same picture giving the same
        // shared texture.
        EXPECT_EQ(
            clip->getTexture(),
            engine::Sprite::create("n_faxing/zhuangshi/toushi" + std::to_string(n) + ".png")->getTexture());
        EXPECT_EQ(effectCount("dress.mp3"), sparkles + 1);
    }
}

TEST_F(NewHairMakingTest, ClipsThreeToEightWaitForTheirAdvertisement) {
    enterStyle(2);
    playToTheEnd();
    step(kSettleSeconds);
    auto* strip =
        dynamic_cast<ListView*>(style_()->getChildByName(Style::kClipPanelName)->getChildren().front());
    ASSERT_NE(strip, nullptr);
    for (int n = 1; n <= 8; ++n) {
        const ListIconView* cell = strip->getCellViews()[static_cast<std::size_t>(n - 1)].get();
        EXPECT_EQ(cell->getChildByName(LockView::kBadgeName) != nullptr, n >= 3) << n;
    }
    auto* clip = dynamic_cast<engine::Sprite*>(style_()->getWanCheng()->getChildByName(Style::kClipName));
    engine::Texture* before = clip->getTexture();
    ListIconView* fourth = strip->getCellViews()[3].get();
    // The advertisement is reported ready, and a frame passes, before the locked cell is tapped.
    HostCallbacks::onInterstitialSuccess();
    step(kFrameSeconds);
    tapNode(fourth);
    EXPECT_EQ(clip->getTexture(), before) << "a locked clip only asks for its advertisement";
    // The tap makes this cell the one waiting to be opened, which is how the closing advertisement
    // finds the lock to remove.
    EXPECT_EQ(LockManager::getInstance()->getOpenLock(), fourth);
    HostCallbacks::onInterstitialCloseComplete();
    // The badge goes only after the unlock delay, and 0.05 s more keeps the check clear of the
    // edge.
    step(LockManager::kUnlockDelaySeconds + 0.05);
    EXPECT_EQ(fourth->getChildByName(LockView::kBadgeName), nullptr);
    // The earlier tap put on no clip, so the opened cell is tapped again.
    tapNode(fourth);
    EXPECT_EQ(clip->getTexture(), engine::Sprite::create("n_faxing/zhuangshi/toushi4.png")->getTexture());
}

// The dye panel of styles 1 and 4.
class NewHairDyeTest : public NewHairMakingTest {
protected:
    void SetUp() override {
        NewHairMakingTest::SetUp();
        // Colour 1 is chosen before the screen is built, so the tests know which colour the brush
        // holds at first.
        DataManager::getInstance()->setSelectTouFaYanSe(1);
        enterStyle(1);
        // Jumps to the dye step without combing or following paths, since only the painting
        // matters here.
        style_()->changeStep(NEW_STEP_DYE_A);
        step(kSettleSeconds);
        sprite_ = style_()->getRanSe();
        ASSERT_NE(sprite_, nullptr);
    }
    // Over the top of her head, where every colour twin has colour.
    engine::Vec2 onHair(float dy = 0) const { return centreOf(sprite_) + engine::Vec2(0, 200 + dy); }
    // Over the long hair at her left side.
    engine::Vec2 onSideHair() const { return centreOf(sprite_) + engine::Vec2(-220, 0); }
    // One pass of the brush: the colour laid over what was there at 40 %.
    static Pixel blended(const Pixel& under, const Pixel& colour) {
        Pixel out{};
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<int>(0.6 * under[i] + 0.4 * colour[i]);
        return out;
    }
    Pixel paintedAt(const engine::Vec2& world) const {
        return pixelOf(DrawManager::getInstance()->getInitImageIcon(Dye::basePicture(1)), world);
    }
    Pixel colourAt(int colour, const engine::Vec2& world) const {
        return pixelOf(DrawManager::getInstance()->getDrawImageIcon(Dye::colourPicture(1, colour)), world);
    }
    // The picture's pixel under a world point, as the brush addresses it (rows from the top).
    Pixel pixelOf(const engine::Image* image, const engine::Vec2& world) const {
        const engine::Vec2 local = sprite_->convertToNodeSpace(world);
        const int x = static_cast<int>(local.x);
        // Node y grows upwards while rows count from the top: in a picture 600 high, y 450 is row
        // 150. A y below 1 gives row 600, which the check below turns down.
        const int row = image->getHeight() - static_cast<int>(local.y);
        if (image->getData() == nullptr || x < 0 || x >= image->getWidth() || row < 0 ||
            row >= image->getHeight()) {
            // ASSERT cannot be used in a function that returns a value, so the failure is recorded
            // and an all-zero pixel is handed back.
            ADD_FAILURE() << "no pixel at (" << local.x << ", " << local.y << ") of a " << image->getWidth()
                          << " x " << image->getHeight() << " picture";
            return {};
        }
        // Four bytes a pixel, row after row: at width 100, row 2 and x 3 start at byte 4 * 203 =
        // 812. The cast comes first so that the product is worked out in std::size_t.
        const std::size_t at = 4 * (static_cast<std::size_t>(row) * image->getWidth() + x);
        const unsigned char* data = image->getData();
        return {data[at], data[at + 1], data[at + 2], data[at + 3]};
    }
    // Down, move and up at one point count as a single pass of the brush, which is what blended()
    // works out.
    void dab(const engine::Vec2& at) {
        touchDown(at);
        touchMove(at);
        touchUp(at);
    }
    // Belongs to the screen, so the helpers that convert through it may be used only while that
    // screen is up.
    engine::Sprite* sprite_ = nullptr;
};

TEST_F(NewHairDyeTest, PaintingLaysTheHeldColourOnlyUnderTheFinger) {
    const engine::Vec2 at = onHair();
    // Read 10 above the centre of the dab, well inside the brush.
    const engine::Vec2 probe = at + engine::Vec2(0, 10);
    const Pixel before = paintedAt(probe);
    dab(at);
    EXPECT_NE(paintedAt(probe), before);
    EXPECT_EQ(paintedAt(probe), blended(before, colourAt(1, probe)));
    // Three radii below the dab, where the picture must still hold its clean zero pixel.
    const engine::Vec2 far = at - engine::Vec2(0, Dye::kBrushRadius * 3);
    EXPECT_EQ(paintedAt(far), Pixel{}) << "outside the brush";
}

TEST_F(NewHairDyeTest, ANewColourPaintsOnlyTheNextStrokes) {
    const engine::Vec2 first = onHair();
    dab(first);
    const Pixel firstColour = paintedAt(first + engine::Vec2(0, 10));
    auto* strip =
        dynamic_cast<ListView*>(style_()->getChildByName(Style::kDyePanelName)->getChildren().front());
    ASSERT_NE(strip, nullptr);
    // Cell 1 is the second colour, and the tap also stores that choice in DataManager.
    tapNode(strip->getCellViews()[1].get());
    EXPECT_EQ(DataManager::getInstance()->getSelectTouFaYanSe(), 2);
    // The second stroke lies away from the first, so that the first can be checked for staying as
    // it was.
    const engine::Vec2 probe = onSideHair() + engine::Vec2(0, 10);
    const Pixel before = paintedAt(probe);
    dab(onSideHair());
    EXPECT_EQ(paintedAt(first + engine::Vec2(0, 10)), firstColour);
    // If both colours were equal at this point, the next check could not tell which one had been
    // used.
    EXPECT_NE(colourAt(2, probe), colourAt(1, probe));
    EXPECT_EQ(paintedAt(probe), blended(before, colourAt(2, probe)));
}

TEST_F(NewHairDyeTest, LeavingTheScreenStartsTheNextDyeFromCleanHair) {
    dab(onHair());
    // Makes sure that there is paint to lose before the screen is left.
    ASSERT_NE(paintedAt(onHair(10)), Pixel{});
    ScreenManager::getInstance()->changeScene(SCENE_CHOOSE_CUSTOMER, false);
    settle();
    engine::Image* painted = DrawManager::getInstance()->getInitImageIcon(Dye::basePicture(1));
    // The fourth byte of each pixel is its alpha, so the walk goes 3, 7, 11 and on to the end;
    // each must be 0 for the hair to be clean.
    for (std::size_t alpha = 3;
         alpha < static_cast<std::size_t>(painted->getWidth() * painted->getHeight() * 4); alpha += 4)
        ASSERT_EQ(painted->getData()[alpha], 0);
}

}  // namespace
}  // namespace salon_testing
