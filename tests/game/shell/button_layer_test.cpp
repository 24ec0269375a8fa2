/*
 * Drives the corner button bar through a running game and checks what it shows, plays, asks of the
 * host and does to the current screen. A test usually builds the scene, lets the starting fold
 * end, then taps a button or calls its handler directly and steps the clock. Results are read back
 * from shared singletons: the bar's node tree, the screen numbers, the effect layer's children and
 * the host's call log. Because that state outlives a single test, the fixture resets the bar and
 * swaps the host around each one.
 */
#include "game/framework/button_layer.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/io/file_utils.h"
#include "engine/scene/particle_system.h"
#include "engine/scene/sprite.h"
#include "engine/ui/menu.h"
#include "engine/ui/menu_item_sprite.h"
#include "game/framework/data_manager.h"
#include "game/framework/screen_manager.h"
#include "game/framework/sdk_manager.h"
#include "game/framework/sound_manager.h"
#include "game/host/host_helper.h"
#include "game/stage/effect_layer.h"
#include "game/stage/loading_view.h"
#include "game/stage/screen_metrics.h"
#include "tests/support/game_fixture.h"

namespace {

// Positions come out of scaled float sums and finished moves, so they are compared to within a
// thousandth of a pixel instead of exactly.
constexpr float kTolerance = 1e-3f;
/// The fan's moves and turns take 0.4 s; a little more lets every one of them end.
constexpr double kFanSeconds = 0.5;
/// The pictures of the bar are 100 pixels a side.
constexpr float kPicturePixels = 100;

/// A host that has every method and writes down what it was asked; it speaks the first language and has
/// a banner 50 pixels high.
class RecordingHost final : public HostHelper {
public:
    // The name is logged before an answer is chosen, so plain queries such as getLanguage appear
    // in the log too. Every path returns an engaged optional, never nullopt, which is what makes
    // this host one that has every method.
    std::optional<std::string> callStaticMethod(const std::string& name, const std::string&,
                                                const std::vector<std::string>&) override {
        calls.push_back(name);
        if (name == "getLanguage") return std::string("1");
        if (name == "getBannerHeight") return std::string("50");
        return std::string();
    }
    // Counts exact name matches since the host was constructed. The log is never cleared, so
    // expectations within one test are running totals.
    int count(const std::string& name) const {
        int n = 0;
        for (const std::string& call : calls) n += call == name ? 1 : 0;
        return n;
    }
    // Names in the order they were asked; class names and arguments are not kept.
    std::vector<std::string> calls;
};

class ButtonLayerTest : public testing_support::GameTest {
protected:
    // The bar is reset after the base set-up and before the test body, so the first getInstance()
    // in a test builds it from the state that test has prepared.
    void SetUp() override {
        GameTest::SetUp();
        ButtonLayer::reset();
        HostHelper::setInstance(&host_);
    }

    // Undoes SetUp in reverse. The host is a member of this fixture, so HostHelper must let go of
    // its address before the fixture is destroyed.
    void TearDown() override {
        HostHelper::setInstance(nullptr);
        ButtonLayer::reset();
        GameTest::TearDown();
    }

    /// Builds the scene with the bar and lets the starting fold end.
    void build() {
        // The step is part of the build: until the starting fold ends, the bar is still moving. It
        // also uses up 0.5 s of clock, which tests of running animations must count.
        buildGame();
        step(kFanSeconds);
    }

    static ButtonLayer* bar() { return ButtonLayer::getInstance(); }
    static float scale() { return ScreenMetrics::getScreenSmallScale680_1024(); }
    // The distance between neighbouring fan buttons: one picture plus one margin, scaled together.
    // At a scale of 1 that is 100 pixels plus kButtonMargin.
    static float stepX() { return (kPicturePixels + ButtonLayer::kButtonMargin) * scale(); }
    // Equal to stepX() because the pictures are square; a picture of another height would need its
    // own sum.
    static float stepY() { return stepX(); }
    // Centre of the settings button: half a picture plus a margin in from the left and down from
    // the top. Heights grow upwards, so the inset is subtracted from the window height. topInset
    // is in window pixels and is not scaled.
    static engine::Vec2 cornerPosition(float topInset = 0) {
        const float inset = (kPicturePixels / 2 + ButtonLayer::kButtonMargin) * scale();
        return {inset, kWindowHeightPixels - topInset - inset};
    }

    /// The picture button showing that picture.
    static engine::MenuItem* item(const std::string& picture) {
        // Looks two levels down, through the bar's menus to their sprite buttons, and compares the
        // normal image's picture name. Visibility is not considered, so hidden buttons are found
        // as well, which the folding tests rely on. Callers use the result without a null check,
        // so the name must be one the bar really has.
        for (engine::Node* menu : bar()->getChildren()) {
            for (engine::Node* child : menu->getChildren()) {
                auto* button = dynamic_cast<engine::MenuItemSprite*>(child);
                if (button == nullptr) continue;
                auto* image = dynamic_cast<engine::Sprite*>(button->getNormalImage());
                if (image != nullptr && image->getPictureName() == picture) return button;
            }
        }
        return nullptr;
    }
    // Reached through one of its buttons, as this menu's position is what places the settings
    // corner and the whole fan.
    static engine::Menu* mainMenu() {
        return dynamic_cast<engine::Menu*>(item("mainbtn_set_on.png")->getParent());
    }
    // The next button sits in a menu of its own, so it can be moved independently of the settings
    // menu.
    static engine::Menu* nextMenu() { return dynamic_cast<engine::Menu*>(bar()->getNextItem()->getParent()); }
    // A node's position is in its parent's space, so the parent does the conversion; the node must
    // therefore have one.
    static engine::Vec2 worldOf(engine::Node* node) {
        return node->getParent()->convertToWorldSpace(node->getPosition());
    }
    // Sends a real touch to the button's centre, so whatever comes first in touch order gets it.
    // Calling a handler directly skips that contest.
    void tapOn(const std::string& picture) { tap(worldOf(item(picture))); }

    // Recognises the cover by its type among the effect layer's children, so sparkles there do not
    // count.
    bool coverShown() const {
        for (engine::Node* child : EffectLayer::getInstance()->getChildren()) {
            if (dynamic_cast<LoadingView*>(child) != nullptr) return true;
        }
        return false;
    }
    // A running total over the test; a test that repeats an action compares against an earlier
    // reading.
    int clicks() const {
        int n = 0;
        for (const std::string& file : played()) n += file == "sound/click_btn.mp3" ? 1 : 0;
        return n;
    }
    /// The effects played so far, as paths below the resource folder.
    std::vector<std::string> played() const {
        std::vector<std::string> names;
        // The slash belongs to the prefix, so a file under the root comes out as
        // "sound/click_btn.mp3" with no leading slash. A path outside the root is kept whole.
        const std::string root = engine::FileUtils::getInstance().getResourceRoot() + "/";
        for (const std::string& file : playedEffects()) {
            names.push_back(file.compare(0, root.size(), root) == 0 ? file.substr(root.size()) : file);
        }
        return names;
    }

    RecordingHost host_;
};

// Compares positions in the node's parent space: a menu is measured in the bar, a button in its
// menu.
void expectAt(engine::Node* node, const engine::Vec2& at, const char* what) {
    EXPECT_NEAR(node->getPositionX(), at.x, kTolerance) << what;
    EXPECT_NEAR(node->getPositionY(), at.y, kTolerance) << what;
}

TEST_F(ButtonLayerTest, BuildsFoldedInTheCornersBelowTheUnsafeStrip) {
    // Set before the build, which places the buttons. The area leaves 40.6 pixels free at the top,
    // yet the corner is expected for 40: the fraction is dropped, and the 0.6 would be far outside
    // kTolerance.
    director()->getOpenGLView()->setSafeAreaRect(
        engine::Rect(0, 0, kWindowWidthPixels, kWindowHeightPixels - 40.6f));
    build();
    const engine::Vec2 corner = cornerPosition(40);
    expectAt(mainMenu(), corner, "settings corner");
    // The next button mirrors the settings button: same height, same inset, measured from the
    // right edge.
    expectAt(bar()->getNextItem(), {kWindowWidthPixels - corner.x, corner.y}, "next button");
    EXPECT_FLOAT_EQ(item("mainbtn_home.png")->getScale(), scale());
    EXPECT_NE(bar()->getChildByName("cc_node"), nullptr);

    EXPECT_FALSE(bar()->isFanOpen());
    EXPECT_TRUE(item("mainbtn_set_on.png")->isVisible());
    EXPECT_TRUE(item("mainbtn_collect.png")->isVisible());
    // Collect is the one fan button that stays visible when folded, one step to the right. Opening
    // the fan pushes it to two steps to make room for home.
    expectAt(item("mainbtn_collect.png"), {stepX(), 0}, "collect beside the settings");
    for (const char* hidden : {"mainbtn_home.png", "mainbtn_save.png", "mainbtn_common.png"}) {
        EXPECT_FALSE(item(hidden)->isVisible()) << hidden;
        // Folded buttons are stacked on the menu's origin, where the settings button stands.
        expectAt(item(hidden), {0, 0}, hidden);
    }
}

TEST_F(ButtonLayerTest, NextButtonPulsesAroundItsScale) {
    build();
    engine::MenuItem* next = bar()->getNextItem();
    // The pulse already runs during build(), so its 0.5 s is taken off: 1.0 s more reaches 1.5 s,
    // the small end at 0.8. Another 1.5 s reaches the large end at 1.2.
    step(1.5 - kFanSeconds);
    EXPECT_NEAR(next->getScaleX(), 0.8f * scale(), kTolerance);
    step(1.5);
    EXPECT_NEAR(next->getScaleX(), 1.2f * scale(), kTolerance);
}

TEST_F(ButtonLayerTest, SettingsFanOpensAndFolds) {
    build();
    tapOn("mainbtn_set_on.png");
    // Read before any step, so the click must come with the tap and not at the end of the opening.
    EXPECT_EQ(clicks(), 1);
    step(kFanSeconds);
    EXPECT_TRUE(bar()->isFanOpen());
    EXPECT_FALSE(item("mainbtn_set_on.png")->isVisible());
    // Where a button rests in the open fan, in steps from the settings button. Downwards is
    // negative: save, at {0, -2}, lies two steps below.
    struct Place {
        const char* picture;
        float stepsX, stepsY;
    };
    for (const Place& p : {Place{"mainbtn_home.png", 1, 0}, Place{"mainbtn_collect.png", 2, 0},
                           Place{"mainbtn_music_on.png", 0, -1}, Place{"mainbtn_save.png", 0, -2},
                           Place{"mainbtn_common.png", 0, -3}}) {
        EXPECT_TRUE(item(p.picture)->isVisible()) << p.picture;
        expectAt(item(p.picture), {p.stepsX * stepX(), p.stepsY * stepY()}, p.picture);
        // The buttons turn while they move, so each has to end upright as well as in place.
        EXPECT_FLOAT_EQ(item(p.picture)->getRotation(), 0) << p.picture;
    }
    EXPECT_FALSE(item("mainbtn_music_off.png")->isVisible());

    tapOn("mainbtn_set_off.png");
    EXPECT_EQ(clicks(), 2);
    step(kFanSeconds);
    EXPECT_FALSE(bar()->isFanOpen());
    expectAt(item("mainbtn_collect.png"), {stepX(), 0}, "collect folded back");
    EXPECT_FALSE(item("mainbtn_home.png")->isVisible());
    EXPECT_FALSE(item("mainbtn_music_on.png")->isVisible());
}

TEST_F(ButtonLayerTest, OpenFanClaimsATapBesideItAndFoldsSilently) {
    build();
    // The middle of the window, away from the corner buttons.
    const engine::Vec2 empty(kWindowWidthPixels / 2, kWindowHeightPixels / 2);
    touchDown(empty);
    // Asked while the finger is still down, as the claim belongs to the touch in progress.
    EXPECT_FALSE(dispatcher()->hasClaimedTouch()) << "a folded bar leaves the screen its touches";
    touchUp(empty);

    // Opens the fan without a tap but still plays the click, which is the one counted at the end
    // of this test.
    bar()->onSetOn(nullptr);
    step(kFanSeconds);
    touchDown(empty);
    EXPECT_TRUE(dispatcher()->hasClaimedTouch());
    touchUp(empty);
    step(kFanSeconds);
    EXPECT_FALSE(bar()->isFanOpen());
    EXPECT_EQ(clicks(), 1) << "only the opening clicked";
}

TEST_F(ButtonLayerTest, MenusComeBeforeTheLayerWhileTheFanIsOpen) {
    build();
    bar()->onSetOn(nullptr);
    step(kFanSeconds);
    // If the layer were asked before its menus, it would claim this tap and fold the fan. The
    // changed sound flag shows the button got the tap, the open fan that the layer did not.
    tapOn("mainbtn_music_on.png");
    EXPECT_FALSE(SoundManager::getInstance()->getSoundFlag());
    EXPECT_TRUE(bar()->isFanOpen()) << "a button tap is not a tap beside the fan";
}

TEST_F(ButtonLayerTest, MusicButtonsSwapAtOnceAndTheOthersStay) {
    build();
    bar()->onSetOn(nullptr);
    step(kFanSeconds);
    tapOn("mainbtn_music_on.png");
    // No step since the tap: the swap must not wait for an animation.
    EXPECT_FALSE(item("mainbtn_music_on.png")->isVisible());
    EXPECT_TRUE(item("mainbtn_music_off.png")->isVisible());
    // One click from opening the fan, one from this button, whose click is played before the sound
    // goes off.
    EXPECT_EQ(clicks(), 2) << "the sound-off tap still clicks";
    step(kFanSeconds);
    expectAt(item("mainbtn_save.png"), {0, -2 * stepY()}, "save keeps its place");
    expectAt(item("mainbtn_home.png"), {stepX(), 0}, "home keeps its place");
    EXPECT_FLOAT_EQ(item("mainbtn_music_off.png")->getScaleX(), scale()) << "squashed back to rest";

    tapOn("mainbtn_music_off.png");
    EXPECT_TRUE(SoundManager::getInstance()->getSoundFlag());
    EXPECT_TRUE(item("mainbtn_music_on.png")->isVisible());
    EXPECT_FALSE(item("mainbtn_music_off.png")->isVisible());
    EXPECT_EQ(clicks(), 2) << "the sound-on tap is silent: sound was still off";
}

TEST_F(ButtonLayerTest, StoredSoundOffIsAppliedByTheBuild) {
    // Stored before the first getInstance(), which builds the bar. The stored setting must select
    // the right picture without playing a click.
    SoundManager::getInstance()->setSoundFlag(false);
    ButtonLayer::getInstance();
    EXPECT_TRUE(item("mainbtn_music_off.png")->isVisible());
    EXPECT_FALSE(item("mainbtn_music_on.png")->isVisible());
    EXPECT_TRUE(playedEffects().empty());
}

TEST_F(ButtonLayerTest, NextButtonRoutesEveryScreen) {
    // One press of the next button: the screen and chosen customer it starts from, the screen it
    // must lead to, and whether the loading cover must appear.
    struct Route {
        int screen, customer, target;
        bool cover;
    };
    // Marks a row whose screen must not change; the row's own screen is then the expected one.
    constexpr int kStays = -1;
    // The customer matters on SCENE_CHOOSE_CUSTOMER: 1 and 2 lead to SCENE_HAIR_DESIGN without the
    // cover, 3 to SCENE_HAIR_CARE with it. The trophy row ends at SCENE_HAIR_MAKING because the
    // loop stores that as targetScene.
    const Route routes[] = {
        {SCENE_LOGO, 1, kStays, false},
        {SCENE_HOME, 1, kStays, false},
        {SCENE_STORY, 1, kStays, false},
        {SCENE_MAP, 1, kStays, false},
        {SCENE_CHOOSE_CUSTOMER, 1, SCENE_HAIR_DESIGN, false},
        {SCENE_CHOOSE_CUSTOMER, 2, SCENE_HAIR_DESIGN, false},
        {SCENE_CHOOSE_CUSTOMER, 3, SCENE_HAIR_CARE, true},
        {SCENE_HAIR_DESIGN, 1, SCENE_HAIR_MAKING, true},
        {SCENE_HAIR_MAKING, 2, SCENE_ORNAMENT_MAKING, true},
        {SCENE_ORNAMENT_MAKING, 1, SCENE_CUSTOMER_DRESSUP, true},
        {SCENE_STYLIST_DRESSUP, 1, SCENE_SHOW, true},
        {SCENE_HAIR_CARE, 3, SCENE_STYLE_CHOICE, true},
        {SCENE_STYLE_CHOICE, 3, SCENE_STYLE_MAKING, true},
        {SCENE_SHOW, 1, SCENE_CHOOSE_CUSTOMER, true},
        {SCENE_SHOW, 3, SCENE_CHOOSE_CUSTOMER, true},
        {SCENE_TROPHY, 1, SCENE_HAIR_MAKING, true},
    };
    build();
    for (const Route& route : routes) {
        ScreenManager* screens = ScreenManager::getInstance();
        // Removes the cover of the row before; otherwise coverShown() would report it for a row
        // that shows none.
        EffectLayer::getInstance()->removeAllChildren();
        // Assigned directly, so the starting screen is not built and onNext() has just the number
        // to go by.
        screens->currentScene = route.screen;
        screens->targetScene = SCENE_HAIR_MAKING;
        DataManager::getInstance()->setSelectGuKe(route.customer);
        const int clicksBefore = clicks();
        bar()->onNext(nullptr);
        const int expected = route.target == kStays ? route.screen : route.target;
        EXPECT_EQ(screens->currentScene, expected)
            << "from " << route.screen << " with customer " << route.customer;
        EXPECT_EQ(coverShown(), route.cover)
            << "from " << route.screen << " with customer " << route.customer;
        EXPECT_EQ(clicks(), clicksBefore + 1);
    }
}

TEST_F(ButtonLayerTest, TrophyShelfReachedByCollectLeadsBackToTheScreenBefore) {
    build();
    // A real change, as it also stores SCENE_HAIR_MAKING in targetScene. Going to the trophy shelf
    // leaves that value alone, and the next button returns to it.
    ScreenManager::getInstance()->changeScene(SCENE_HAIR_MAKING, false);
    step(kFanSeconds);
    tapOn("mainbtn_collect.png");
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, SCENE_TROPHY);
    EXPECT_TRUE(coverShown());
    // Long enough for the cover of the first change to finish before the next one starts.
    step(3.5);
    bar()->onNext(nullptr);
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, SCENE_HAIR_MAKING);
}

TEST_F(ButtonLayerTest, HomeFoldsTheFanAndGoesToTheTitle) {
    build();
    ScreenManager::getInstance()->changeScene(SCENE_CHOOSE_CUSTOMER, false);
    bar()->onSetOn(nullptr);
    step(kFanSeconds);
    tapOn("mainbtn_home.png");
    EXPECT_EQ(ScreenManager::getInstance()->currentScene, SCENE_HOME);
    EXPECT_TRUE(coverShown());
    // The screen number changes with the tap, but the fold still needs its time.
    step(kFanSeconds);
    EXPECT_FALSE(bar()->isFanOpen());
}

TEST_F(ButtonLayerTest, RatingButtonAsksTheHost) {
    build();
    bar()->onSetOn(nullptr);
    step(kFanSeconds);
    tapOn("mainbtn_common.png");
    EXPECT_EQ(clicks(), 2) << "the opening and the rating button";
    // Ends the test if the gate was not answered, since the host count would then say nothing
    // about the button.
    ASSERT_TRUE(answerGate());
    EXPECT_EQ(host_.count("showCommon"), 1);
}

TEST_F(ButtonLayerTest, EachScreenSetsTheBarUp) {
    struct Case {
        int screen;
        // nextShown is the button's own flag: on SCENE_HOME it is true although the bar around it
        // is hidden.
        bool barShown, nextShown;
    };
    build();
    for (const Case& c :
         {Case{SCENE_LOGO, false, true}, Case{SCENE_HOME, false, true}, Case{SCENE_STORY, false, true},
          Case{SCENE_MAP, true, false}, Case{SCENE_CHOOSE_CUSTOMER, true, true}, Case{SCENE_SHOW, true, true},
          Case{SCENE_TROPHY, true, true}}) {
        // Each case starts from the opposite state, with the fan open and the next button's
        // visibility inverted, so a correct result cannot be left over from before.
        bar()->onSetOn(nullptr);
        step(kFanSeconds);
        bar()->getNextItem()->setVisible(!c.nextShown);
        // Has to come before bar()->changeScene(), which takes no argument and goes by the current
        // number.
        ScreenManager::getInstance()->currentScene = c.screen;
        const std::size_t effectChildren = EffectLayer::getInstance()->getChildrenCount();
        bar()->changeScene();
        step(kFanSeconds);
        EXPECT_EQ(bar()->isVisible(), c.barShown) << "screen " << c.screen;
        EXPECT_EQ(bar()->getNextItem()->isVisible(), c.nextShown) << "screen " << c.screen;
        EXPECT_FALSE(bar()->isFanOpen()) << "screen " << c.screen;
        EXPECT_EQ(EffectLayer::getInstance()->getChildrenCount(), effectChildren) << "no sparkle";
    }
}

TEST_F(ButtonLayerTest, FirstScreenChangeComesFoldedWithTheNextButtonBackWithoutASparkle) {
    build();
    bar()->onSetOn(nullptr);
    // Comes without a step after the opening, so the change meets a fan that is still moving and
    // must fold it all the same.
    ScreenManager::getInstance()->changeScene(SCENE_SHOW, false);
    step(kFanSeconds);
    EXPECT_TRUE(bar()->isVisible());
    EXPECT_TRUE(bar()->getNextItem()->isVisible());
    EXPECT_FALSE(bar()->isFanOpen());
    for (engine::Node* child : EffectLayer::getInstance()->getChildren()) {
        EXPECT_EQ(dynamic_cast<engine::ParticleSystem*>(child), nullptr);
    }
    for (const std::string& file : played()) EXPECT_NE(file, "sound/lingling.mp3");
}

TEST_F(ButtonLayerTest, ShowingTheNextButtonSparklesOnce) {
    build();
    // Hides the button first, so that the next call is a real change. The second true changes
    // nothing and must add neither a sparkle nor a sound.
    bar()->setNextVisible(false);
    EXPECT_FALSE(bar()->getNextItem()->isVisible());
    bar()->setNextVisible(true);
    bar()->setNextVisible(true);
    std::vector<engine::ParticleSystem*> sparkles;
    for (engine::Node* child : EffectLayer::getInstance()->getChildren()) {
        if (auto* system = dynamic_cast<engine::ParticleSystem*>(child)) sparkles.push_back(system);
    }
    // Stops here on a wrong count, as front() below needs an element.
    ASSERT_EQ(sparkles.size(), 1u);
    const engine::Vec2 at = worldOf(bar()->getNextItem());
    EXPECT_NEAR(sparkles.front()->getPositionX(), at.x, kTolerance);
    EXPECT_NEAR(sparkles.front()->getPositionY(), at.y, kTolerance);
    EXPECT_EQ(played(), std::vector<std::string>{"sound/lingling.mp3"});
}

TEST_F(ButtonLayerTest, CornerButtonsSlideAsideDuringADragAndBack) {
    build();
    bar()->onSetOn(nullptr);
    step(kFanSeconds);
    const engine::Vec2 corner = cornerPosition();
    const float slide = ButtonLayer::kDropSlideDistance * scale();
    bar()->onDropStartAction();
    step(ButtonLayer::kDropSlideSeconds);
    // The two corners move outwards, settings to the left and next to the right. The settings menu
    // rests at the corner but the next menu at its origin, hence the different expected values.
    expectAt(mainMenu(), {corner.x - slide, corner.y}, "settings aside");
    expectAt(nextMenu(), {slide, 0}, "next aside");
    EXPECT_TRUE(bar()->isFanOpen());
    bar()->onDropEndAction();
    step(ButtonLayer::kDropSlideSeconds);
    expectAt(mainMenu(), corner, "settings back");
    expectAt(nextMenu(), {0, 0}, "next back");
    EXPECT_TRUE(bar()->isFanOpen());
}

TEST_F(ButtonLayerTest, OneInterstitialPerTenSeconds) {
    build();
    ScreenManager::getInstance()->currentScene = SCENE_HAIR_MAKING;
    SDKManager::showInterstial();
    step(5);
    SDKManager::showInterstial();
    EXPECT_EQ(host_.count("showInterstitial"), 1) << "the second, 5 s later, is refused";
    // 10.05 s after the first. The refused request at 5 s must not restart the wait, or this one
    // would be refused too.
    step(5.05);
    SDKManager::showInterstial();
    EXPECT_EQ(host_.count("showInterstitial"), 2) << "one after 10 s is allowed";
}

TEST_F(ButtonLayerTest, ALockGrantDoesNotLetAnOlderWaitEndTheNewOneEarly) {
    build();
    // A true answer uses the permission up and starts a wait of ten seconds. The grant at 3 s
    // allows a second one, whose wait runs to 13 s. At 10.5 s the first wait is over but the
    // answer must still be no; at 13.5 s it is yes.
    EXPECT_TRUE(bar()->getCanBeShowFull());
    step(3);
    bar()->setCanShowFull(true);
    EXPECT_TRUE(bar()->getCanBeShowFull());
    step(7.5);
    EXPECT_FALSE(bar()->getCanBeShowFull()) << "the first wait would have ended here";
    step(3);
    EXPECT_TRUE(bar()->getCanBeShowFull());
}

TEST_F(ButtonLayerTest, NoBannerBelowScreenFive) {
    build();
    // The map is refused and the customer choice allowed, so the two sides of the limit are both
    // covered.
    ScreenManager::getInstance()->currentScene = SCENE_MAP;
    SDKManager::showBanner();
    EXPECT_EQ(host_.count("showBanner"), 0);
    ScreenManager::getInstance()->currentScene = SCENE_CHOOSE_CUSTOMER;
    SDKManager::showBanner();
    EXPECT_EQ(host_.count("showBanner"), 1);
}

TEST_F(ButtonLayerTest, ClosedBannerStaysAwayFor120SecondsAfterTheLatestClose) {
    build();
    ScreenManager::getInstance()->currentScene = SCENE_CHOOSE_CUSTOMER;
    SDKManager::onBannerClose();
    EXPECT_TRUE(DataManager::getInstance()->getBannerClose());
    step(60);
    SDKManager::showBanner();
    EXPECT_EQ(host_.count("showBanner"), 0);
    SDKManager::onBannerClose();
    step(61);
    SDKManager::showBanner();
    EXPECT_EQ(host_.count("showBanner"), 0) << "121 s after the first close, 61 s after the second";
    // Now 181 s after the first close and 121 s after the second, so the later wait has run out as
    // well.
    step(60);
    EXPECT_FALSE(DataManager::getInstance()->getBannerClose());
    SDKManager::showBanner();
    EXPECT_EQ(host_.count("showBanner"), 1);
}

}  // namespace
