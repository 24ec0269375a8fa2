#include <gtest/gtest.h>

#include <array>
#include <cstdlib>
#include <memory>
#include <string>
#include <utility>

#include "desktop/stand_in_host.h"
#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/render/image.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/sprite.h"
#include "game/framework/screen_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/host/host_helper.h"
#include "game/stage/main_layer.h"
#include "tests/support/game_fixture.h"

namespace {

using Pixel = std::array<int, 3>;

struct BannerCase {
    int windowWidth;
    int windowHeight;
    int hostBannerPixels;
};

// The margin above the host's banner is the backdrop picture's colour (the palette's deep pink).
constexpr Pixel kMarginColour{0xe0, 0x66, 0x8e};
// A white picture stretched over the window stands for a screen on the main layer.
constexpr Pixel kScreenColour{255, 255, 255};
constexpr const char* kWhitePicture = "printscreen/effect.png";
// Linear filtering of the stretched backdrop may move a channel by a step or two.
constexpr int kChannelTolerance = 3;

// The game drawn at one window size with the stand-in host's banner shown, a white screen on the main layer.
// The host comes in after the scene is built, so its banner height is news to the sprites made at start.
class BannerEdgeTest : public testing_support::GameTest, public ::testing::WithParamInterface<BannerCase> {
protected:
    bool wantsRenderer() const override { return true; }

    void SetUp() override {
        GameTest::SetUp();
        const BannerCase& c = GetParam();
        director()->setOpenGLView(engine::GLView::createWithRenderer(
            "test", engine::Size(static_cast<float>(c.windowWidth), static_cast<float>(c.windowHeight)),
            engine::SdlRenderer::createHeadless(c.windowWidth, c.windowHeight)));
        buildGame();
        addWhiteScreen();

        desktop::StandInHostSettings settings;
        settings.dataDir = folder() / "data";
        settings.bannerHeightPixels = c.hostBannerPixels;
        host_ = std::make_unique<desktop::StandInHost>(std::move(settings));
        HostHelper::setInstance(host_.get());
        host_->start();

        ScreenManager::getInstance()->currentScene = SCENE_CHOOSE_CUSTOMER;
        SDKManager::showBanner();
        step(desktop::StandInHost::kBannerLoadSeconds + kFrameSeconds);
    }
    void TearDown() override {
        HostHelper::setInstance(nullptr);
        host_.reset();
        GameTest::TearDown();
    }

    void addWhiteScreen() {
        engine::Sprite* screen = engine::Sprite::create(kWhitePicture);
        ASSERT_NE(screen, nullptr);
        const engine::Size window = director()->getWinSize();
        const engine::Size picture = screen->getContentSize();
        screen->setAnchorPoint(engine::Vec2(0, 0));
        screen->setScale(window.width / picture.width, window.height / picture.height);
        MainLayer::getInstance()->addChild(screen);
    }

    // The pixel `up` rows above the window's bottom edge, `x` pixels from its left.
    static Pixel pixelAt(const engine::Image& image, int x, int up) {
        const int row = image.getHeight() - 1 - up;
        const unsigned char* p = image.getData() + (static_cast<std::size_t>(row) * image.getWidth() + x) * 4;
        return {p[0], p[1], p[2]};
    }
    static bool near(const Pixel& a, const Pixel& b) {
        for (int i = 0; i < 3; ++i) {
            if (std::abs(a[i] - b[i]) > kChannelTolerance) return false;
        }
        return true;
    }
    // Whether every pixel of the rows from `fromUp` (included) to `toUp` (excluded) has the colour.
    static ::testing::AssertionResult rowsAre(const engine::Image& image, int fromUp, int toUp,
                                              const Pixel& colour) {
        for (int up = fromUp; up < toUp; ++up) {
            for (int x = 0; x < image.getWidth(); ++x) {
                const Pixel p = pixelAt(image, x, up);
                if (!near(p, colour)) {
                    return ::testing::AssertionFailure() << "pixel (" << x << ", " << up << " up) is ("
                                                         << p[0] << ", " << p[1] << ", " << p[2] << ")";
                }
            }
        }
        return ::testing::AssertionSuccess();
    }

    std::unique_ptr<desktop::StandInHost> host_;
};

TEST_P(BannerEdgeTest, TheMarginAboveTheHostsBannerIsOneFrameColourAndTheScreenStartsOnIt) {
    const BannerCase& c = GetParam();
    ASSERT_TRUE(host_->isBannerShown());
    const int lift = c.hostBannerPixels + static_cast<int>(SDKManager::kBannerMarginPixels);
    EXPECT_FLOAT_EQ(MainLayer::getInstance()->getPositionY(), static_cast<float>(lift));

    engine::RefPtr<engine::Image> picture = director()->screenshot();
    ASSERT_TRUE(picture);
    ASSERT_EQ(picture->getWidth(), c.windowWidth);
    // One filtered row may blend into its neighbour at each edge of the margin.
    EXPECT_TRUE(rowsAre(*picture, c.hostBannerPixels + 1, lift - 1, kMarginColour));
    EXPECT_TRUE(rowsAre(*picture, lift + 1, lift + 8, kScreenColour));
}

INSTANTIATE_TEST_SUITE_P(WindowsAndBanners, BannerEdgeTest,
                         ::testing::Values(BannerCase{720, 1280, 50}, BannerCase{720, 1280, 100},
                                           BannerCase{1080, 1920, 50}, BannerCase{1080, 1920, 100}),
                         [](const ::testing::TestParamInfo<BannerCase>& info) {
                             return std::to_string(info.param.windowWidth) + "x" +
                                    std::to_string(info.param.windowHeight) + "_banner" +
                                    std::to_string(info.param.hostBannerPixels);
                         });

}  // namespace
