/*
 * Takes photos through the save button's handler and checks the popup, the captured pixels, the
 * file on disk and the calls made to the host. Opening the popup captures the picture, which
 * PrintScreenManager holds; a press on photo or e-mail then asks the host for a path by
 * getSDPictures, writes the file, and tells the host by savePrintScreen or sendEmailPrintScreen
 * after kHostCallDelaySeconds. Tests therefore set host_.answers before the press and count calls
 * only after waiting out that delay. The last test needs no game, as it checks the path rule
 * alone.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/base/color.h"
#include "engine/render/image.h"
#include "engine/scene/render_texture.h"
#include "engine/scene/sprite.h"
#include "game/framework/button_layer.h"
#include "game/framework/screen_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/framework/ui_layer.h"
#include "game/progress/print_screen_manager.h"
#include "game/progress/print_screen_view.h"
#include "game/stage/bg_layer.h"
#include "game/stage/effect_layer.h"
#include "game/stage/main_layer.h"
#include "tests/game/framework/framework_view_fixture.h"
#include "tests/game/host/recording_host.h"
#include "tests/support/file_size_limit.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr float kTolerance = 0.5f;  // window pixels
// The extra 0.05 s puts the end of the wait past the delay, not on its edge.
constexpr double kHostCallWaitSeconds = PrintScreenManager::kHostCallDelaySeconds + 0.05;
constexpr const char* kWhitePicture = "printscreen/effect.png";

using Rgba = engine::Color4B;

class PrintScreenTest : public framework_views::ViewTest {
protected:
    // The tests read captured pixels back, which takes real drawing.
    bool wantsRenderer() const override { return true; }

    void SetUp() override {
        ViewTest::SetUp();
        // A usable path by default, which tests overwrite for other cases. It lies beside
        // photoFolder(), not in it, so that folder stays empty unless a test points the host
        // there.
        host_.answers["getSDPictures"] = photoPath();
        std::filesystem::create_directories(photoFolder());
    }
    /// A folder that holds nothing but what the photo writes.
    std::filesystem::path photoFolder() const { return folder().path() / "photos"; }

    std::string photoPath() const { return (folder().path() / "photo.png").string(); }
    static PrintScreenManager* photos() { return PrintScreenManager::getInstance(); }

    /// The save button's press: the popup opens with its photo taken.
    PrintScreenView* openPopup() {
        ButtonLayer::getInstance()->onSave(nullptr);
        settle();
        // The first popup found is returned, so one still open from an earlier photo would be
        // taken for the new one. Tests that go on to use the result close the earlier popup first.
        for (engine::Node* child : UiLayer::getInstance()->getChildren()) {
            if (auto* popup = dynamic_cast<PrintScreenView*>(child)) return popup;
        }
        return nullptr;
    }
    static engine::Node* part(PrintScreenView* popup, const char* name) {
        return popup->getUINode()->getChildByName(name);
    }
    void press(PrintScreenView* popup, const char* button) { tap(worldCentreOf(part(popup, button))); }

    static engine::Vec2 worldCentreOf(const engine::Node* node) {
        // The point is in the node's own coordinates, which start at its lower left corner, so
        // half the size is the middle whatever the anchor.
        return node->convertToWorldSpace(
            engine::Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }
    // Measures between two opposite corners in the window, so the scale of the node and of its
    // parents is counted in. This holds for nodes that are not rotated.
    static engine::Size worldSizeOf(const engine::Node* node) {
        const engine::Vec2 low = node->convertToWorldSpace(engine::Vec2());
        const engine::Vec2 high = node->convertToWorldSpace(
            engine::Vec2(node->getContentSize().width, node->getContentSize().height));
        return engine::Size(high.x - low.x, high.y - low.y);
    }

    /// A flat square of the colour on the layer, `side` window pixels wide, centred at the point.
    static engine::Sprite* addSquare(engine::Node* layer, const Rgba& colour, const engine::Vec2& at,
                                     float side) {
        engine::Sprite* square = engine::Sprite::create(kWhitePicture);
        // The tint multiplies the picture's own colour, so only a white picture comes out in
        // exactly the colour asked for.
        square->setColor(engine::Color3B{colour.r, colour.g, colour.b});
        // Scaled by width alone: a picture 40 wide and a side of 80 give a scale of 2.
        square->setScale(side / square->getContentSize().width);
        // The position is in the layer's coordinates, which match the window's only while the
        // layer is not moved.
        square->setPosition(at);
        layer->addChild(square);
        return square;
    }
    /// The captured picture's pixel at a window point (origin bottom-left).
    static Rgba photoPixel(const engine::Vec2& at) {
        // Each call reads the whole picture back, and the point must lie inside it, as nothing
        // here checks the range.
        const engine::RefPtr<engine::Image> image = photos()->getRenderTexture()->newImage();
        const int x = static_cast<int>(at.x);
        // Rows are stored from the top while window points count from the bottom: in a picture
        // 1280 high, y 300 is row 979.
        const int y = image->getHeight() - 1 - static_cast<int>(at.y);
        const unsigned char* p = image->getData() + 4 * (static_cast<std::size_t>(y) * image->getWidth() + x);
        return Rgba{p[0], p[1], p[2], p[3]};
    }
    int hostCalls(const char* method) const { return host_.count(method); }

    // GoogleTest builds a new fixture object for each test, so answers and call counts start
    // afresh, but they add up over the rounds of a loop.
    testing_support::RecordingHost host_;
};

TEST_F(PrintScreenTest, ThePhotoSitsCentredInItsFrameAtThePictureAreasSize) {
    PrintScreenView* popup = openPopup();
    ASSERT_NE(popup, nullptr);
    engine::RenderTexture* photo = photos()->getRenderTexture();
    ASSERT_NE(photo, nullptr);
    engine::Node* frame = part(popup, PrintScreenView::kFrameName);
    EXPECT_EQ(photo->getParent(), frame);
    const engine::Vec2 centre = worldCentreOf(photo);
    EXPECT_NEAR(centre.x, worldCentreOf(frame).x, kTolerance);
    EXPECT_NEAR(centre.y, worldCentreOf(frame).y, kTolerance);
    const engine::Size area = worldSizeOf(part(popup, PrintScreenView::kPictureAreaName));
    EXPECT_NEAR(worldSizeOf(photo).width, area.width, kTolerance);
    EXPECT_NEAR(worldSizeOf(photo).height, area.height, kTolerance);
    EXPECT_EQ(timesPlayed("xiangji.mp3"), 1);
}

TEST_F(PrintScreenTest, ThePhotoHoldsTheBackgroundMainAndUiLayersAsTheyWereBeforeThePopup) {
    // The main and effect squares share a point. The effect one is smaller and lies on top, so a
    // captured effect layer would turn that pixel yellow instead of green. The other squares reach
    // 40 pixels from their centres and do not overlap.
    const engine::Vec2 bg(100, 300), main(300, 600), ui(500, 900), effect(300, 600);
    addSquare(BgLayer::getInstance(), Rgba{255, 0, 0, 255}, bg, 80);
    addSquare(MainLayer::getInstance(), Rgba{0, 255, 0, 255}, main, 80);
    addSquare(UiLayer::getInstance(), Rgba{0, 0, 255, 255}, ui, 80);
    addSquare(EffectLayer::getInstance(), Rgba{255, 255, 0, 255}, effect, 40);
    openPopup();
    EXPECT_EQ(photoPixel(bg), (Rgba{255, 0, 0, 255}));
    EXPECT_EQ(photoPixel(main), (Rgba{0, 255, 0, 255})) << "no effect-layer square over it";
    EXPECT_EQ(photoPixel(ui), (Rgba{0, 0, 255, 255}));
    EXPECT_EQ(photoPixel(engine::Vec2(50, 1230)), PrintScreenManager::kPhotoGround)
        << "no button-layer button in the corner";
}

TEST_F(PrintScreenTest, EachPhotoStartsAfreshAndFollowsTheWindowSize) {
    engine::Sprite* square = addSquare(MainLayer::getInstance(), Rgba{0, 255, 0, 255}, {300, 600}, 80);
    UiLayer::getInstance()->removeHideBannerUI(openPopup());
    const engine::RenderTexture* first = photos()->getRenderTexture();
    // With the square gone, the same pixel must be bare ground in the second photo; a picture not
    // cleared first would keep the green.
    square->removeFromParent();
    openPopup();
    EXPECT_EQ(photos()->getRenderTexture(), first) << "one picture for every photo at this size";
    EXPECT_EQ(photoPixel({300, 600}), PrintScreenManager::kPhotoGround)
        << "nothing of the last photo shows through";
    // The size changes between two photos, so the next capture cannot reuse a picture of the old
    // size.
    director()->getOpenGLView()->setFrameSize(engine::Size(600, 1024));
    openPopup();
    EXPECT_EQ(photos()->getRenderTexture()->getContentSize(), engine::Size(600, 1024));
}

TEST_F(PrintScreenTest, APhotoUnderTheBannersLiftHoldsNoClearPixelAndTheBackdropFillsTheBottom) {
    // Set before onBannerSuccess below, so that the lift can take the height into account.
    host_.answers["getBannerHeight"] = "100";
    for (int screen : {SCENE_CHOOSE_CUSTOMER, SCENE_HAIR_CARE, SCENE_TROPHY}) {
        SCOPED_TRACE(screen);
        ScreenManager::getInstance()->changeScene(screen, false);
        settle();
        SDKManager::onBannerSuccess();
        settle();
        const float lift = MainLayer::getInstance()->getPositionY();
        ASSERT_GT(lift, 0) << "the banner lifts the screen";
        // The popup can go at once, since the picture stays with the manager and is read from
        // there.
        UiLayer::getInstance()->removeHideBannerUI(openPopup());
        const engine::RefPtr<engine::Image> image = photos()->getRenderTexture()->newImage();
        int clear = 0;
        // Pixels are four bytes with alpha last, so the walk starts at byte 3 and goes on by 4;
        // each alpha below 255 adds one to the count.
        for (std::size_t alpha = 3; alpha < image->getDataLen(); alpha += 4)
            clear += image->getData()[alpha] < 255;
        EXPECT_EQ(clear, 0) << "pixels a gallery would show as holes";
        int bare = 0;
        const float width = director()->getWinSize().width;
        // Goes through the pixel centres 0.5, 1.5 and so on, which photoPixel cuts to columns 0, 1
        // and on, at half the height of the strip. A lift of 100 would be sampled at y 50.
        for (float x = 0.5f; x < width; x += 1)
            bare += photoPixel({x, lift / 2}) == PrintScreenManager::kPhotoGround;
        EXPECT_EQ(bare, 0) << "the strip under the lifted screen shows the screen's backdrop";
        // Taken down so that the next screen is lifted by its own banner, not by this one.
        SDKManager::hideBanner();
    }
}

TEST_F(PrintScreenTest, TheHostIsToldAfterTheFileIsWrittenWithWhatWasAskedFirst) {
    PrintScreenView* popup = openPopup();
    press(popup, PrintScreenView::kPhotoName);
    EXPECT_TRUE(std::filesystem::exists(photoPath())) << "written before the host hears of it";
    // Shorter than the host delay, so the e-mail press comes while the save's call is still
    // waiting.
    step(0.1);
    press(popup, PrintScreenView::kEmailName);
    EXPECT_EQ(JiaZhangView::getOpen(), nullptr) << "nothing left to send: no grown-up is asked";
    // Closed before the call: it still comes.
    press(popup, PrintScreenView::kCloseName);
    step(kHostCallWaitSeconds);
    EXPECT_EQ(hostCalls("savePrintScreen"), 1);
    EXPECT_EQ(hostCalls("sendEmailPrintScreen"), 0) << "one save or e-mail per photo";
    // The e-mail press did not even ask for a path.
    EXPECT_EQ(hostCalls("getSDPictures"), 1);

    const engine::RefPtr<engine::Image> written = engine::Image::createHeld();
    ASSERT_TRUE(written->initWithImageFile(photoPath()));
    // Read before the next popup opens, because that photo overwrites this picture.
    const engine::RefPtr<engine::Image> captured = photos()->getRenderTexture()->newImage();
    // The lengths must agree first, as std::equal reads as many bytes from the captured picture as
    // the written one has. PNG keeps each pixel exactly, so the bytes can be compared one by one.
    ASSERT_EQ(written->getDataLen(), captured->getDataLen());
    EXPECT_TRUE(
        std::equal(written->getData(), written->getData() + written->getDataLen(), captured->getData()));

    press(openPopup(), PrintScreenView::kEmailName);
    ASSERT_TRUE(answerGate());
    step(kHostCallWaitSeconds);
    EXPECT_EQ(hostCalls("sendEmailPrintScreen"), 1) << "a new photo may be sent";
}

TEST_F(PrintScreenTest, TheHostIsToldThreeTenthsOfASecondAfterThePhotoPress) {
    struct Case {
        const char* button;
        const char* hostCall;
        bool leavesTheGame;  // the e-mail waits for the grown-up check; the press counts from its answer
    };
    for (const Case& c : {Case{PrintScreenView::kPhotoName, "savePrintScreen", false},
                          Case{PrintScreenView::kEmailName, "sendEmailPrintScreen", true}}) {
        SCOPED_TRACE(c.button);
        // Calls and their times are cleared together; otherwise the e-mail round would still hold
        // the getSDPictures call of the photo round.
        host_.calls.clear();
        host_.callSeconds.clear();
        press(openPopup(), c.button);
        if (c.leavesTheGame) {
            ASSERT_TRUE(answerGate());
        }
        step(0.5);
        ASSERT_GE(host_.secondsOf(c.hostCall), 0);
        // Measured from the moment the path is asked for, not from the press, so the time spent at
        // the grown-up check does not count.
        EXPECT_NEAR(host_.secondsOf(c.hostCall) - host_.secondsOf("getSDPictures"), 0.3, 1e-9);
        for (engine::Node* child : UiLayer::getInstance()->getChildren()) child->removeFromParent();
    }
}

TEST_F(PrintScreenTest, AnUnusablePathOrAFailedWriteTellsTheHostNothing) {
    struct Case {
        const char* what;
        std::string path;
        bool missing;
    };
    const Case cases[] = {
        {"empty", "", false},
        {"relative", "photo.png", false},
        {"not a photo type", (folder().path() / "photo.bmp").string(), false},
        {"a NUL byte", photoFolder().string() + std::string("/victim\0.png", 12), false},
        {"unwritable", (folder().path() / "no" / "such" / "folder" / "photo.png").string(), false},
        {"no such host method", "", true},
    };
    for (const Case& c : cases) {
        host_.answers["getSDPictures"] = c.path;
        // Nothing takes this entry out again, so the row that sets it has to be the last.
        if (c.missing) host_.missing.insert("getSDPictures");
        testing_support::LogCapture log;
        press(openPopup(), PrintScreenView::kPhotoName);
        step(kHostCallWaitSeconds);
        EXPECT_EQ(hostCalls("savePrintScreen"), 0) << c.what;
        EXPECT_FALSE(photos()->getSaving()) << c.what << ": the player may try again";
        // An empty answer is passed over in silence: with path "" and missing false both sides are
        // false, so no problem may be logged. The last row has an empty path too but must be
        // logged, because the method itself is missing.
        EXPECT_EQ(log.problemCount() > 0, !c.path.empty() || c.missing) << c.what << ": said in the log";
        // The popup was added last, so it is the back child; removing it lets the next round find
        // its own.
        UiLayer::getInstance()->removeHideBannerUI(UiLayer::getInstance()->getChildren().back());
    }
    EXPECT_TRUE(std::filesystem::is_empty(photoFolder())) << "no file, nor one under a shortened name";
}

TEST_F(PrintScreenTest, EachPhotoTypeIsWrittenAsTheExtensionSays) {
    const struct {
        const char* name;
        // The first bytes by which PNG and JPEG files are recognised, so the content is checked
        // and not just the name.
        std::string magic;
    } cases[] = {
        {"photo.png", "\x89PNG"},
        {"photo.jpg", "\xff\xd8\xff"},
        {"photo.JPEG", "\xff\xd8\xff"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string path = (photoFolder() / c.name).string();
        host_.answers["getSDPictures"] = path;
        // The count runs on over the rows, so each row looks for one more than before.
        const int saves = hostCalls("savePrintScreen");
        PrintScreenView* popup = openPopup();
        press(popup, PrintScreenView::kPhotoName);
        step(kHostCallWaitSeconds);
        EXPECT_EQ(testing_support::readBytes(path).substr(0, c.magic.size()), c.magic);
        EXPECT_EQ(hostCalls("savePrintScreen"), saves + 1);
        UiLayer::getInstance()->removeHideBannerUI(popup);
    }
}

TEST_F(PrintScreenTest, APhotoCutOffByAFullDiskIsRemovedAndTheHostIsNotTold) {
    constexpr std::size_t kRoomBytes = 2048;
    // Noise the size of the window does not compress into the room left.
    unsigned state = 7;
    for (int i = 0; i < 400; ++i) {
        state = state * 1103515245u + 12345u;
        // The remainders keep x in 0 to 719 and y in 0 to 1279; y uses higher bits so that it does
        // not simply follow x.
        const engine::Vec2 at(static_cast<float>(state % 720), static_cast<float>((state >> 10) % 1280));
        addSquare(
            MainLayer::getInstance(),
            Rgba{static_cast<unsigned char>(state >> 24), static_cast<unsigned char>(state >> 16), 40, 255},
            at, 30);
    }
    for (const char* name : {"photo_001.png", "photo_001.jpg"}) {
        SCOPED_TRACE(name);
        host_.answers["getSDPictures"] = (photoFolder() / name).string();
        PrintScreenView* popup = openPopup();
        testing_support::LogCapture log;
        {
            // The limit covers only the press, in which the file is written. It ends with the
            // block, before the wait and the log checks.
            const testing_support::FileSizeLimit limit(kRoomBytes);
            press(popup, PrintScreenView::kPhotoName);
        }
        step(kHostCallWaitSeconds);
        EXPECT_EQ(hostCalls("savePrintScreen"), 0);
        EXPECT_FALSE(photos()->getSaving()) << "the player may try again";
        EXPECT_TRUE(log.containsAll({"PHOTO", name, "could not be written", "not told"}));
        UiLayer::getInstance()->removeHideBannerUI(popup);
    }
    EXPECT_TRUE(std::filesystem::is_empty(photoFolder())) << "no cut-off photo is left";
}

TEST_F(PrintScreenTest, ThePopupTakesEveryTouchAndActsOnTheButtonPressedWhereverItIsLifted) {
    // Added before the popup, so it counts a touch that the popup lets through.
    framework_views::TouchProbe* probe = addProbe();
    PrintScreenView* popup = openPopup();
    tap(engine::Vec2(10, 10));
    EXPECT_EQ(probe->began, 0);
    EXPECT_EQ(hostCalls("getSDPictures"), 0) << "no button there";
    // Unlike a map level, the button acts on the press: lifting at a point without a button still
    // asks for the path, and the zero checked above shows that the one call is this press's.
    touchDown(worldCentreOf(part(popup, PrintScreenView::kPhotoName)));
    touchUp(engine::Vec2(10, 10));
    EXPECT_EQ(hostCalls("getSDPictures"), 1);
}

TEST_F(PrintScreenTest, TheEffectLayerHidesWhileThePopupIsOpen) {
    PrintScreenView* popup = openPopup();
    // Stops 0.05 s short of the hiding time; the next step ends 0.05 s past it.
    step(PrintScreenView::kHideEffectsSeconds - 0.05);
    EXPECT_TRUE(EffectLayer::getInstance()->isVisible()) << "the flash shows first";
    step(0.1);
    EXPECT_FALSE(EffectLayer::getInstance()->isVisible());
    press(popup, PrintScreenView::kCloseName);
    // Checked with no step after the close, so the layer must come back at once.
    EXPECT_TRUE(EffectLayer::getInstance()->isVisible());
}

// Two things decide: a leading slash, and a .png, .jpg or .jpeg ending in either case. The dot is
// part of the ending, so "/sdcard/png" is refused although it ends in the right letters.
TEST(PrintScreenManagerPathTest, OnlyAnAbsolutePathOfAPngOrJpegFileIsTaken) {
    const struct {
        const char* path;
        bool taken;
    } cases[] = {
        {"/sdcard/Pictures/photo.png", true},
        {"/sdcard/Pictures/PHOTO.PNG", true},
        {"photo.png", false},
        {"../photo.png", false},
        {"/sdcard/photo.jpg", true},
        {"/sdcard/photo.Jpeg", true},
        {"photo.jpg", false},
        {"/sdcard/photo.gif", false},
        {"/sdcard/png", false},
        {"/sdcard/jpg", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(PrintScreenManager::isPhotoPath(c.path), c.taken) << c.path;
    // All 19 bytes count: 14 up to the NUL, the NUL, and 4 for ".png". The path is absolute and
    // ends rightly, so only the NUL inside can be the reason for refusal.
    EXPECT_FALSE(PrintScreenManager::isPhotoPath(std::string("/sdcard/victim\0.png", 19)));
}

}  // namespace
