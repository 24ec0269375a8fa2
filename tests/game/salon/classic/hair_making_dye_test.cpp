// The dye phase of the hair-making screen.

#include <gtest/gtest.h>

#include <array>

#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "game/host/host_callbacks.h"
#include "game/progress/lock_manager.h"
#include "game/progress/lock_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_ran_fa_list_icon_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_ran_fa_list_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_ran_fa_view.h"
#include "tests/game/salon/classic/hair_making_fixture.h"

namespace {

using Dye = ZhiZuoTouFaRanFaView;
using Pixel = std::array<int, 4>;

class HairMakingDyeTest : public salon_testing::HairMakingTest {
protected:
    // Used both to enter the screen and to name the pictures, so the pixels compared belong to the
    // hair on show.
    static constexpr int kStyle = 2;
    /// Long enough for the strip to slide in and scroll through.
    static constexpr double kStripSeconds = 1.2;

    // Reaches the dye phase without playing the wash or the styling. The order matters: skipWash()
    // brings the style view into being, and only then can its step be set to done, which brings
    // the dye view.
    void SetUp() override {
        HairMakingTest::SetUp();
        enterHairMaking(1, kStyle);
        skipWash();
        advance(ZhiZuoTouFaZhiZuoView::kStartDelaySeconds);
        style()->onChangeStep(ZHIZUO_DONE);
        advance(kStripSeconds);
        // The dye view is taken to be the screen's newest child; if something else were added
        // after it, the cast would give null and the assertion below would stop the test.
        dye_ = dynamic_cast<Dye*>(screen()->getChildren().back());
        ASSERT_NE(dye_, nullptr);
        sprite_ = dynamic_cast<engine::Sprite*>(style()->getUIChild(ZhiZuoTouFaZhiZuoView::kDyeSpriteName));
        ASSERT_NE(sprite_, nullptr);
    }

    /// A point over the hair, `dy` window pixels above the dye sprite's middle.
    engine::Vec2 onHair(float dy = 0) const { return centreOf(sprite_) + engine::Vec2(0, dy); }

    /// The painted picture's pixel under a world point, as the brush addresses it.
    Pixel paintedAt(const engine::Vec2& world) const { return pixelOf(painted(), world); }
    Pixel colourAt(int colour, const engine::Vec2& world) const {
        return pixelOf(DrawManager::getInstance()->getDrawImageIcon(Dye::colourPicture(kStyle, colour)),
                       world);
    }
    // This is the live picture that the brush changes, so a test must copy the pixels it needs
    // before it paints.
    static engine::Image* painted() {
        return DrawManager::getInstance()->getInitImageIcon(Dye::basePicture(kStyle));
    }

    Pixel pixelOf(const engine::Image* image, const engine::Vec2& world) const {
        return pixelAt(image, offsetOf(image, world));
    }
    /// Where the brush finds the pixel under a world point in the picture's bytes.
    std::size_t offsetOf(const engine::Image* image, const engine::Vec2& world) const {
        const engine::Vec2 local = sprite_->convertToNodeSpace(world);
        const int x = static_cast<int>(local.x);
        const int y = static_cast<int>(local.y);
        // Node space counts y upward while the rows of bytes run from the top, hence height minus
        // y. In a picture 400 wide and 300 high, local (10.7, 299.2) becomes x 10, row 1 and byte
        // 4 * (10 + 400) = 1640. The point must lie on the picture with a local y of at least 1,
        // since y 0 would give a row past the last.
        return 4 * static_cast<std::size_t>(x + image->getWidth() * (image->getHeight() - y));
    }
    static Pixel pixelAt(const engine::Image* image, std::size_t at) {
        const unsigned char* data = image->getData();
        return {data[at], data[at + 1], data[at + 2], data[at + 3]};
    }
    // One pass of the brush: six tenths of what is there and four tenths of the colour, cut toward
    // zero, in all four channels. For 101 under 200 that is 60.6 + 80 = 140.6, kept as 140. Tests
    // compare exactly, so the factors and the cutting must match the brush's, and a pixel covered
    // twice would not fit.
    static Pixel blended(const Pixel& under, const Pixel& colour) {
        Pixel out{};
        for (std::size_t i = 0; i < out.size(); ++i)
            out[i] = static_cast<int>(0.6 * under[i] + 0.4 * colour[i]);
        return out;
    }

    /// A stroke that stays at one point: the brush circle there, with one band along the row of the point.
    void dab(const engine::Vec2& at) {
        down(at);
        move(at);
        // touchUp rather than up(), so no frames run between the stroke and the reading of its
        // pixels.
        touchUp(at);
    }

    Dye* dye_ = nullptr;
    engine::Sprite* sprite_ = nullptr;
};

TEST_F(HairMakingDyeTest, TheStripHoldsTheEightColoursInOrder) {
    ZhiZuoTouFaRanFaListView* strip = dye_->getColorListView();
    // An assertion, because the loop below indexes all eight cells.
    ASSERT_EQ(strip->getCellViews().size(), 8u);
    for (int n = 1; n <= 8; ++n) {
        const ListIconView* cell = strip->getCellViews()[static_cast<std::size_t>(n - 1)].get();
        EXPECT_EQ(cell->getIconNum(), n);
        EXPECT_EQ(cell->getIconName(), ZhiZuoTouFaRanFaListView::kIconName);
        EXPECT_EQ(cell->getFileName(), "2/2/yanse_ui" + std::to_string(n) + ".png");
    }
    EXPECT_TRUE(strip->isVisible());
}

TEST_F(HairMakingDyeTest, PaintingBlendsTheChosenColourUnderTheFinger) {
    // Colour 3 is locked on the strip at first; setting it in the data manager needs no unlocking.
    DataManager::getInstance()->setSelectTouFaYanSe(3);
    const engine::Vec2 centre = onHair();
    // Ten pixels above the stroke's row: inside the brush circle only.
    const engine::Vec2 probe = centre + engine::Vec2(0, 10);
    const Pixel before = paintedAt(probe);
    // More than two radii from the stroke, so it stays outside the circle whatever the radius is.
    const engine::Vec2 far = centre + engine::Vec2(0, Dye::kBrushRadius * 2 + 10);
    const Pixel farBefore = paintedAt(far);
    dab(centre);
    EXPECT_EQ(paintedAt(probe), blended(before, colourAt(3, probe)));
    // Without this, a colour equal to the hair's own would let the blend check pass with nothing
    // painted.
    EXPECT_NE(paintedAt(probe), before) << "the colour picture has colour there";
    EXPECT_EQ(paintedAt(far), farBefore) << "outside the brush";
}

TEST_F(HairMakingDyeTest, AColourChosenOnTheStripPaintsTheNextStroke) {
    // Starts from another colour, so the 2 expected below can come only from the tap.
    DataManager::getInstance()->setSelectTouFaYanSe(1);
    ZhiZuoTouFaRanFaListView* strip = dye_->getColorListView();
    const ListIconView* second = strip->getCellViews()[1].get();
    tap(centreOf(second));
    EXPECT_EQ(DataManager::getInstance()->getSelectTouFaYanSe(), 2);
    const engine::Vec2 at = onHair(-40);
    const engine::Vec2 probe = at + engine::Vec2(0, 10);
    const Pixel before = paintedAt(probe);
    dab(at);
    EXPECT_EQ(paintedAt(probe), blended(before, colourAt(2, probe)));
}

TEST_F(HairMakingDyeTest, ColoursThreeToEightAreLockedUntilTheirAdvertisementOpensThem) {
    ZhiZuoTouFaRanFaListView* strip = dye_->getColorListView();
    for (int n = 1; n <= 8; ++n) {
        const ListIconView* cell = strip->getCellViews()[static_cast<std::size_t>(n - 1)].get();
        EXPECT_EQ(cell->getChildByName(LockView::kBadgeName) != nullptr, n >= 3) << n;
    }
    // Colour 1 carries no lock, so a refused tap shows as the choice staying at 1.
    DataManager::getInstance()->setSelectTouFaYanSe(1);
    ListIconView* third = strip->getCellViews()[2].get();
    tap(centreOf(third));
    EXPECT_EQ(DataManager::getInstance()->getSelectTouFaYanSe(), 1) << "no advertisement is ready";
    HostCallbacks::onInterstitialSuccess();
    advance(kFrameSeconds);
    // With an advertisement ready, this tap only makes the cell the one waiting to be unlocked;
    // the badge goes some time after the advertisement closes.
    tap(centreOf(third));
    EXPECT_EQ(LockManager::getInstance()->getOpenLock(), third);
    HostCallbacks::onInterstitialCloseComplete();
    // The extra 0.05 seconds are three frames of slack beyond the delay.
    advance(LockManager::kUnlockDelaySeconds + 0.05);
    EXPECT_EQ(third->getChildByName(LockView::kBadgeName), nullptr);
    tap(centreOf(third));
    EXPECT_EQ(DataManager::getInstance()->getSelectTouFaYanSe(), 3);
}

TEST_F(HairMakingDyeTest, AColourChangedMidStrokePaintsTheRestOfIt) {
    DataManager::getInstance()->setSelectTouFaYanSe(4);
    const engine::Vec2 first = onHair(40);
    down(first);
    move(first);
    // Changed while the finger is down, so the brush has to look the colour up during the stroke
    // and not just when it begins.
    DataManager::getInstance()->setSelectTouFaYanSe(6);
    const engine::Vec2 second = first + engine::Vec2(0, -120);
    // The stroke runs from 40 above the middle to 80 below it, and the probe lies at 90 below.
    // Being past the end, it is reached by the last circle alone.
    const engine::Vec2 probe = second + engine::Vec2(0, -10);
    const Pixel before = paintedAt(probe);
    move(second);
    touchUp(second);
    EXPECT_EQ(paintedAt(probe), blended(before, colourAt(6, probe)));
}

TEST_F(HairMakingDyeTest, LeavingTheScreenErasesThePainting) {
    // Kept as a byte offset because working it out needs the dye sprite, which belongs to the
    // screen about to be left.
    const std::size_t probe = offsetOf(painted(), onHair(10));
    const Pixel clean = pixelAt(painted(), probe);
    dab(onHair());
    ASSERT_NE(pixelAt(painted(), probe), clean);
    // Leaves no trophy waiting to be announced when the screen changes.
    TrophyManager::getInstance()->setNewOpenTrophy(TrophyManager::kNoNewTrophy);
    ScreenManager::getInstance()->changeScene(SCENE_CHOOSE_CUSTOMER, false);
    settle();
    EXPECT_EQ(pixelAt(painted(), probe), clean) << "the next visit starts from clean hair";
}

}  // namespace
