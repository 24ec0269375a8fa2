/*
 * Checks the capture of the customer's back view when her dress-up screen is left, and the
 * painters that fill or empty the dress-up slots. The capture tests follow one path:
 * enterDressUp() opens the screen, leave() changes the scene and so sets off the capture, and
 * snapshot() reads the result from DataManager, where it outlives the screen. The painter tests
 * set a value in DataManager first and then call the matching add method, which reads it from
 * there. Trophy announcements are shared state too: one still pending holds a scene change back,
 * so the tests clear it between changes.
 */
#include "game/salon/new/save_face_view.h"

#include <gtest/gtest.h>

#include <cstdlib>

#include "engine/app/gl_view.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"
#include "engine/scene/render_texture.h"
#include "game/framework/data_manager.h"
#include "game/salon/new/customer_dress_up/gu_ke_huan_zhuang_view.h"
#include "game/stage/screen_metrics.h"
#include "tests/game/salon/new/dress_up_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Color4B;

class SaveFaceViewTest : public salon_testing::DressUpTest {
protected:
    // The capture tests read real pixels back through screenshot() and newImage(), which need
    // something drawn.
    bool wantsRenderer() const override { return true; }

    // A failed lookup is recorded and null is returned, because an ASSERT cannot stand in a
    // function that returns a value. The pointer does not keep the view alive, so a test that
    // looks at the screen after leaving it must hold its own reference.
    GuKeHuanZhuangView* enterDressUp() {
        enter(SCENE_CUSTOMER_DRESSUP);
        auto* view = screenView<GuKeHuanZhuangView>();
        EXPECT_NE(view, nullptr);
        return view;
    }
    /// Leaves the customer dress-up for the stylist's, without the cover.
    void leave() {
        ScreenManager::getInstance()->changeScene(SCENE_STYLIST_DRESSUP, false);
        settle();
        // The stylist dress-up wins trophy 5 as it is built; announced, it would hold the next change back.
        TrophyManager::getInstance()->setNewOpenTrophy(0);
    }
    // Asks DataManager afresh on each call, as every leave replaces or clears the snapshot. To
    // compare an earlier one, hold it in a RefPtr first.
    static engine::RenderTexture* snapshot() { return DataManager::getInstance()->getSaveTouFa(); }

    // A colour at a window pixel (origin bottom-left, y up) of a picture read the right way up.
    static Color4B at(const engine::Image& image, int x, int y) {
        // Rows are stored from the top and take four bytes per pixel, so y is turned over: in a
        // picture 100 high, y = 0 reads row 99 and y = 99 reads row 0. Nothing checks the range,
        // so x and y must lie inside the picture.
        const unsigned char* p = image.getData() + ((image.getHeight() - 1 - y) * image.getWidth() + x) * 4;
        return {p[0], p[1], p[2], p[3]};
    }
};

TEST_F(SaveFaceViewTest, LeavingTheDressUpCapturesTheBackViewWhereItStandsOnTheWindow) {
    // Held, so that the screen's nodes can still be looked at once it has been left.
    const engine::RefPtr<GuKeHuanZhuangView> view(enterDressUp());
    engine::Node* back = findByPath(view->getUINode(), "guke_fan");
    engine::Node* hair = findByPath(back, "toufa#2");
    // The reference has to be taken now, while the back view still stands on the window; it is
    // hidden on the next line and the screen is then left.
    const engine::RefPtr<engine::Image> window = director()->screenshot();
    // Hidden so that the later isVisible() check means something: the capture has to show the view
    // again by itself, and a hidden view would leave the snapshot empty.
    back->setVisible(false);
    leave();
    ASSERT_NE(snapshot(), nullptr);
    EXPECT_TRUE(back->isVisible());
    const engine::RefPtr<engine::Image> pixels = snapshot()->newImage();
    ASSERT_TRUE(pixels);
    ASSERT_EQ(pixels->getWidth(), static_cast<int>(kWindowWidthPixels));
    ASSERT_EQ(pixels->getHeight(), static_cast<int>(kWindowHeightPixels));

    // Over the hair the snapshot holds what the window showed there; nothing else is in it.
    const engine::Vec2 centre = centreOf(hair);
    int opaque = 0;
    // The grid has 21 rows (-200 to 200 by 20) and 16 columns (-150 to 150 by 20), which makes 336
    // samples around the middle of the hair.
    for (int dy = -200; dy <= 200; dy += 20) {
        for (int dx = -150; dx <= 150; dx += 20) {
            const int x = static_cast<int>(centre.x) + dx;
            const int y = static_cast<int>(centre.y) + dy;
            const Color4B taken = at(*pixels, x, y);
            // A half-transparent pixel is blended with the background on the window but not in the
            // snapshot, so just the fully opaque ones can be compared.
            if (taken.a != 255) continue;
            ++opaque;
            const Color4B shown = at(*window, x, y);
            // The three channel differences are added up, which leaves room for rounding: a pixel
            // off by 2 in each channel gives 6 and still passes.
            EXPECT_LE(std::abs(taken.r - shown.r) + std::abs(taken.g - shown.g) + std::abs(taken.b - shown.b),
                      6)
                << x << "," << y;
        }
    }
    // Without this an empty snapshot would pass, since the loop would skip every sample. At least
    // 201 of the 336 must have been compared.
    EXPECT_GT(opaque, 200);
    // A point 5 pixels from the left and 5 below the top lies away from the back view and must
    // stay fully transparent, so the background did not get into the picture.
    EXPECT_EQ(at(*pixels, 5, static_cast<int>(kWindowHeightPixels) - 5).a, 0);

    // The sprite's anchor is the back view's place on the window; the size is its size there.
    const engine::Vec2 place = back->getParent()->convertToWorldSpace(back->getPosition());
    // The anchor is a fraction of the window: a back view standing a quarter of the way across
    // gives 0.25.
    EXPECT_NEAR(snapshot()->getSprite()->getAnchorPoint().x, place.x / kWindowWidthPixels, 1e-4);
    EXPECT_NEAR(snapshot()->getSprite()->getAnchorPoint().y, place.y / kWindowHeightPixels, 1e-4);
    // The width counts every scale between the node and the window: a node 200 wide shown at half
    // size gives 100.
    EXPECT_NEAR(snapshot()->getContentSize().width,
                back->getContentSize().width * ScreenMetrics::getScreenNodeScaleX(back), 1e-2);
}

// The first snapshot is held across the second leave, so a reference count of 1 proves that the
// test is its last owner and that neither DataManager nor a scene still keeps it. Holding it also
// stops its address from being used again, which the comparison of the two pointers relies on.
TEST_F(SaveFaceViewTest, LeavingTwiceKeepsOnlyTheLaterSnapshot) {
    enterDressUp();
    leave();
    const engine::RefPtr<engine::RenderTexture> first(snapshot());
    ASSERT_TRUE(first);
    enterDressUp();
    leave();
    ASSERT_NE(snapshot(), nullptr);
    EXPECT_NE(snapshot(), first.get());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(first->getReferenceCount(), 1);
}

// A failed capture must clear the stored snapshot instead of keeping the earlier one, otherwise
// the show would present hair from a previous visit. The count of 1 shows that the old picture was
// let go.
TEST_F(SaveFaceViewTest, ASnapshotThatCannotBeMadeLeavesNoneAndLetsTheOldOneGo) {
    enterDressUp();
    leave();
    const engine::RefPtr<engine::RenderTexture> first(snapshot());
    ASSERT_TRUE(first);
    // The screen is built while the window still has its real size; the window is swapped
    // afterwards, so that the capture on leaving is what meets the empty size.
    enterDressUp();
    // A window of no size has no picture to draw into.
    director()->setOpenGLView(engine::GLView::createWithRenderer("test", engine::Size(0, 0), nullptr));
    testing_support::LogCapture log;
    leave();
    EXPECT_EQ(snapshot(), nullptr);
    EXPECT_EQ(first->getReferenceCount(), 1);
    EXPECT_TRUE(log.containsAll({"SAVEFACE", "could not be made"}));
}

// With a trophy waiting, changeScene() shows the popup and stays on the same screen, so nothing is
// captured yet. The capture comes when the screen is really left for the trophy shelf, and the
// scene first asked for is kept in targetScene.
TEST_F(SaveFaceViewTest, ATrophyPutsTheCaptureOffUntilItsShelfIsOpened) {
    GuKeHuanZhuangView* view = enterDressUp();
    TrophyManager::getInstance()->onOpenTrophy(4);
    ScreenManager::getInstance()->changeScene(SCENE_STYLIST_DRESSUP, true);
    EXPECT_TRUE(trophyPopupShown());
    EXPECT_EQ(snapshot(), nullptr);
    EXPECT_EQ(currentScene(), SCENE_CUSTOMER_DRESSUP);
    // The same pointer as before shows that the screen was not rebuilt under the popup.
    EXPECT_EQ(screenView<GuKeHuanZhuangView>(), view);
    step(4.1);
    EXPECT_NE(snapshot(), nullptr);
    EXPECT_EQ(currentScene(), SCENE_TROPHY);
    EXPECT_NE(cover(), nullptr);
    EXPECT_EQ(ScreenManager::getInstance()->targetScene, SCENE_STYLIST_DRESSUP);
}

TEST_F(SaveFaceViewTest, AValueBelowOneEmptiesTheSlotWithNoSparkleEvenWhenOneIsAsked) {
    // Ties a slot to the screen that has it, the setter of its value and the painter that reads
    // that value. The member pointers let one loop body serve all the slots.
    struct Case {
        const char* slot;
        int screen;
        void (DataManager::*set)(int);
        void (SaveFaceView::*paint)(bool);
    };
    const Case cases[] = {
        {"guke/guke1/erhuan", SCENE_CUSTOMER_DRESSUP, &DataManager::setGuKeErHuan,
         &SaveFaceView::addGuKeErHuan},
        {"guke/guke1/xianglian", SCENE_CUSTOMER_DRESSUP, &DataManager::setGuKeXiangLian,
         &SaveFaceView::addGuKeXiangLian},
        {"guke/guke1/tietu", SCENE_CUSTOMER_DRESSUP, &DataManager::setGuKeTieTu, &SaveFaceView::addGuKeTieTu},
        {"lifashi/toufa", SCENE_STYLIST_DRESSUP, &DataManager::setLiFaShiTouFa,
         &SaveFaceView::addLiFaShiTouFa},
        {"lifashi/lianyiqun", SCENE_STYLIST_DRESSUP, &DataManager::setLiFaShiLianYiQun,
         &SaveFaceView::addLiFaShiLianYiQun},
        {"lifashi/shouchi", SCENE_STYLIST_DRESSUP, &DataManager::setLiFaShiShouChi,
         &SaveFaceView::addLiFaShiShouChi},
    };
    for (const Case& c : cases) {
        // Zero and a negative value must act alike. Six slots with two values each make twelve
        // runs, each on a newly entered screen.
        for (const int value : {0, -1}) {
            SCOPED_TRACE(std::string(c.slot) + " with " + std::to_string(value));
            enter(c.screen);
            auto* view = screenView<SaveFaceView>();
            ASSERT_NE(view, nullptr);
            engine::Node* slot = findByPath(view->getUINode(), c.slot);
            ASSERT_NE(slot, nullptr);
            DataManager* data = DataManager::getInstance();
            (data->*c.set)(2);
            (view->*c.paint)(false);
            ASSERT_EQ(slot->getChildrenCount(), 1u);
            // Both counts are taken after the first painting and before the second, so any sparkle
            // or sound that emptying the slot caused would show as a difference.
            const int sparkles = effectCount("dress.mp3");
            const int particles = particleCount();
            (data->*c.set)(value);
            (view->*c.paint)(true);
            EXPECT_EQ(slot->getChildrenCount(), 0u);
            EXPECT_EQ(effectCount("dress.mp3"), sparkles);
            EXPECT_EQ(particleCount(), particles);
            TrophyManager::getInstance()->setNewOpenTrophy(0);
        }
    }
}

// The first customer is dressed when she is shown. When she is hidden the second is dressed, even
// if the second is hidden as well.
TEST_F(SaveFaceViewTest, WithBothCustomersHiddenTheCustomerPaintersDressTheSecond) {
    struct Case {
        bool firstShown, secondShown;
        const char* dressed;
        const char* left;
    };
    const Case cases[] = {
        {true, false, "guke/guke1", "guke/guke2"},
        {false, true, "guke/guke2", "guke/guke1"},
        {false, false, "guke/guke2", "guke/guke1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.dressed);
        GuKeHuanZhuangView* view = enterDressUp();
        engine::Node* ui = view->getUINode();
        findByPath(ui, "guke/guke1")->setVisible(c.firstShown);
        findByPath(ui, "guke/guke2")->setVisible(c.secondShown);
        DataManager* data = DataManager::getInstance();
        // Three different numbers, so that a painter reading the wrong value or filling the wrong
        // slot shows up in the picture's name.
        data->setGuKeErHuan(3);
        data->setGuKeXiangLian(4);
        data->setGuKeTieTu(5);
        const auto slotOf = [ui](const char* customer, const char* slot) {
            return findByPath(ui, std::string(customer) + "/" + slot);
        };
        // Clears whatever building the screen put into the slots, so the checks below see just
        // what the three painters add.
        for (const char* slot : {"erhuan", "xianglian", "tietu"}) {
            slotOf(c.dressed, slot)->removeAllChildren();
            slotOf(c.left, slot)->removeAllChildren();
        }
        view->addGuKeErHuan(false);
        view->addGuKeXiangLian(false);
        view->addGuKeTieTu(false);
        EXPECT_EQ(slotPicture(slotOf(c.dressed, "erhuan")), "4/1/erding3.png");
        EXPECT_EQ(slotPicture(slotOf(c.dressed, "xianglian")), "4/1/xianglian4.png");
        EXPECT_EQ(slotPicture(slotOf(c.dressed, "tietu")), "4/1/huanwen5.png");
        for (const char* slot : {"erhuan", "xianglian", "tietu"})
            EXPECT_EQ(slotOf(c.left, slot)->getChildrenCount(), 0u) << slot;
    }
}

}  // namespace
