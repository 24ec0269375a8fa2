/*
 * Checks how the game switches screens, both at once and behind the loading cover, by watching the
 * layers, the texture cache, the audio log and the touches that get through. With the cover, a
 * change runs as a timed sequence: clear the old screen, purge, build, fade, remove. Tests
 * therefore step the clock to moments just before or after these events. Without it, the new
 * screen stands when changeScene() returns. Empty screen numbers show the switch alone, while real
 * ones check building and the decoding of pictures ahead.
 */
#include "game/framework/screen_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"
#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/io/file_utils.h"
#include "engine/nodefile/node_file_pictures.h"
#include "engine/render/picture_prefetcher.h"
#include "engine/render/texture_cache.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/framework/base_view.h"
#include "game/framework/button_layer.h"
#include "game/framework/data_manager.h"
#include "game/framework/sound_manager.h"
#include "game/framework/ui_layer.h"
#include "game/framework/ui_view.h"
#include "game/progress/trophy_manager.h"
#include "game/shell/logo_view.h"
#include "game/shell/native_entry.h"
#include "game/shell/screen_table.h"
#include "game/stage/effect_layer.h"
#include "game/stage/loading_view.h"
#include "game/stage/main_layer.h"
#include "tests/support/game_fixture.h"

namespace {

// Every screen whose build reads node files.
constexpr int kScreensWithNodeFiles[] = {SCENE_HOME,
                                         SCENE_STORY,
                                         SCENE_MAP,
                                         SCENE_CHOOSE_CUSTOMER,
                                         SCENE_HAIR_DESIGN,
                                         SCENE_HAIR_MAKING,
                                         SCENE_ORNAMENT_MAKING,
                                         SCENE_CUSTOMER_DRESSUP,
                                         SCENE_STYLIST_DRESSUP,
                                         SCENE_HAIR_CARE,
                                         SCENE_STYLE_CHOICE,
                                         SCENE_STYLE_MAKING,
                                         SCENE_SHOW,
                                         SCENE_TROPHY};

// Screen numbers that have no view, so that only the switch itself acts.
// Moments after a change with the cover: just after the caches are purged, just after the new screen is
// built, and from there until the cover has gone.
constexpr double kJustAfterPurgeSeconds = 0.82;
// The build falls between 1.28 s and 1.32 s in kCoverTimeline, so this is the first moment there
// at which it must be finished.
constexpr double kJustAfterBuildSeconds = 1.32;
// Counted from just after the build, not from the change: 1.32 + 1.8 = 3.12 s, past the 3.02 s at
// which the cover must be gone.
constexpr double kCoverGoneSeconds = 1.8;
constexpr int kEmptyScreen = 90;
// A second number, so a test with two changes can tell which of them won.
constexpr int kOtherEmptyScreen = 91;
// The music every screen restarts, as the backend is asked for it (a resolved path ending so).
const std::string kMusic = "sound/bg.mp3";

// Priority of the item strips' listeners.
constexpr int kStripPriority = -1;

// A view that claims every touch and counts them.
class CountingView final : public BaseView {
public:
    // The new view is autoreleased, so a caller hands it to a parent straight away.
    static CountingView* create() { return engine::createAutoreleased<CountingView>(); }
    CountingView() = default;
    // Returning true claims the touch. A count of zero therefore means that something above took
    // it first.
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

// A popup of the fixed priority every popup has.
class PopupView final : public UIView {
public:
    static PopupView* create() { return engine::createAutoreleased<PopupView>(); }
    PopupView() = default;
    bool onTouchBegan(engine::Touch*, engine::Event*) override {
        ++touches;
        return true;
    }
    int touches = 0;
};

// One audio call as the engine was asked for it, with the frame it came in.
struct Heard {
    // Taken from the director's frame counter at the moment of the call, so it tells when within a
    // long step a sound was asked for.
    std::uint64_t frame;
    engine::AudioCallKind kind;
    std::string file;
    // Lets whole logs be compared. The frame takes part, so the same calls in the same order still
    // differ if one comes a frame late.
    bool operator==(const Heard& o) const { return frame == o.frame && kind == o.kind && file == o.file; }
};

class ScreenManagerTest : public testing_support::GameTest {
protected:
    // Tests start with the scene built and the fan folded; otherwise the button layer would take
    // the taps meant for the cover or the floor.
    void SetUp() override {
        GameTest::SetUp();
        buildGame();
        // The button layer folds its settings fan at start and claims touches until it has folded.
        step(ButtonLayer::kFanFoldSeconds);
    }

    static ScreenManager* screens() { return ScreenManager::getInstance(); }

    // Returns null when the effect layer holds no cover, which is how the tests see that it has
    // gone.
    LoadingView* cover() const {
        for (engine::Node* child : EffectLayer::getInstance()->getChildren()) {
            if (auto* found = dynamic_cast<LoadingView*>(child)) return found;
        }
        return nullptr;
    }
    // Counts covers instead of stopping at the first, as cover() could not reveal a second one
    // left behind.
    int coverCount() const {
        int count = 0;
        for (engine::Node* child : EffectLayer::getInstance()->getChildren()) {
            count += dynamic_cast<LoadingView*>(child) != nullptr ? 1 : 0;
        }
        return count;
    }
    // Running total of music calls for the common track. A test that cares about one change takes
    // a reading before it.
    int musicStarts() const {
        int count = 0;
        for (const engine::AudioCall& call : audio().calls()) {
            const bool music = call.kind == engine::AudioCallKind::Music;
            // The size test must come first: sizes are unsigned, so a file name shorter than the
            // 12 characters of kMusic would make the subtraction wrap and compare() throw.
            count += music && call.file.size() >= kMusic.size() &&
                             call.file.compare(call.file.size() - kMusic.size(), kMusic.size(), kMusic) == 0
                         ? 1
                         : 0;
        }
        return count;
    }
    // Looks through the whole log, so once true it stays true for the rest of the test.
    bool heardStopAllEffects() const {
        for (const engine::AudioCall& call : audio().calls()) {
            if (call.kind == engine::AudioCallKind::StopAllEffects) return true;
        }
        return false;
    }

    // A stand-in for the old screen: a view on the main layer and a popup on the UI layer.
    void putOldScreen() {
        // The two layers are filled because they are treated differently: the main layer is
        // cleared by every change, the UI layer just by one with the cover. The popup here is a
        // plain node without touch handling, so it does not disturb tests that tap.
        MainLayer::getInstance()->addUINode(CountingView::create());
        UiLayer::getInstance()->addChild(engine::Node::create());
    }

    // A view below every layer, which sees the taps that nothing above takes.
    CountingView* addFloor() {
        CountingView* floor = CountingView::create();
        // The order of -1 puts it below the layers, so it receives a tap when nothing above claims
        // it.
        scene()->addChild(floor, -1);
        settle();
        return floor;
    }
};

// What the screen switch has done, seen from outside, at a time after changeScene with the cover.
struct CoverMoment {
    // Measured from changeScene(), not from the row before; the test steps by the difference.
    double seconds;
    // Stands for three things that happen together: the main layer is empty, the UI layer is empty
    // and the effects have been stopped.
    bool oldCleared;
    bool purged;
    bool built;
    // Compared while the cover exists, so the value in the final row is not looked at.
    bool fading;
    bool gone;
};

// Each event is enclosed by a row 0.02 s before it and one 0.02 s after: clearing at 0.3 s, the
// purge at 0.8 s, the build at 1.3 s, the fade at 1.5 s and the cover's end at 3.0 s. No flag
// returns to false, as each records something that stays done.
const CoverMoment kCoverTimeline[] = {
    {0.0, false, false, false, false, false}, {0.28, false, false, false, false, false},
    {0.32, true, false, false, false, false}, {0.78, true, false, false, false, false},
    {0.82, true, true, false, false, false},  {1.28, true, true, false, false, false},
    {1.32, true, true, true, false, false},   {1.48, true, true, true, false, false},
    {1.52, true, true, true, true, false},    {2.98, true, true, true, true, false},
    {3.02, true, true, true, true, true},
};

TEST_F(ScreenManagerTest, LoadingCoverRunsItsTimelineAndSwallowsTapsThroughout) {
    putOldScreen();
    CountingView* floor = addFloor();
    // An item strip's listener, as the old and the new screen may have one.
    int stripTouches = 0;
    // Held by a RefPtr so that it stays valid until it is removed by hand near the end.
    engine::RefPtr<engine::EventListenerTouchOneByOne> strip(engine::EventListenerTouchOneByOne::create());
    // Swallowing keeps a tap the strip takes from going on to the floor. That is why the floor is
    // checked at the end only after the strip is removed.
    strip->setSwallowTouches(true);
    // Counts and claims in one expression: the count is above zero after the increment, so the
    // result is true.
    strip->onTouchBegan = [&stripTouches](engine::Touch*, engine::Event*) { return ++stripTouches > 0; };
    // A negative fixed priority is served before listeners ordered by the scene, so the cover
    // cannot protect the strip just by being drawn on top.
    dispatcher()->addEventListenerWithFixedPriority(strip.get(), kStripPriority);
    // A picture nothing holds stays cached until the purge.
    ASSERT_NE(engine::TextureCache::getInstance().addImage("common/page_c.png"), nullptr);
    // Read before the change, so that music started earlier does not pass for the build.
    const int musicBefore = musicStarts();

    screens()->changeScene(kEmptyScreen, true);
    EXPECT_EQ(screens()->currentScene, kEmptyScreen) << "the number names the new screen at once";
    double now = 0;
    for (const CoverMoment& moment : kCoverTimeline) {
        // Steps the remaining time, for example 0.32 - 0.28 = 0.04 s. The first row steps 0 s and
        // checks the state right after the call.
        step(moment.seconds - now);
        now = moment.seconds;
        const std::string at = "at " + std::to_string(moment.seconds) + " s";
        EXPECT_EQ(MainLayer::getInstance()->getChildren().empty(), moment.oldCleared) << at;
        EXPECT_EQ(UiLayer::getInstance()->getChildren().empty(), moment.oldCleared) << at;
        EXPECT_EQ(heardStopAllEffects(), moment.oldCleared) << at;
        EXPECT_EQ(engine::TextureCache::getInstance().getTextureForKey("common/page_c.png") == nullptr,
                  moment.purged)
            << at;
        // An empty screen adds no view, so the restart of the music is the visible sign that the
        // build step has run.
        EXPECT_EQ(musicStarts() > musicBefore, moment.built) << at;
        EXPECT_EQ(cover() == nullptr, moment.gone) << at;
        if (cover() != nullptr) {
            EXPECT_EQ(cover()->isGridActive(), moment.fading) << at;
        }
        // Skips the tap once the cover is gone, as it would reach the strip and spoil the exact
        // counts below.
        if (moment.gone) continue;
        tap({360, 640});
        EXPECT_EQ(floor->touches, 0) << "a tap " << at << " reached below the cover";
        EXPECT_EQ(stripTouches, 0) << "a tap " << at << " reached an item strip";
    }
    // The same spot as in the loop, now with the strip first in line; the tap after its removal
    // falls through to the floor.
    tap({360, 640});
    EXPECT_EQ(stripTouches, 1) << "taps reach the strips once the cover is gone";
    dispatcher()->removeEventListener(strip.get());
    tap({360, 640});
    EXPECT_EQ(floor->touches, 1) << "and the screen";
}

TEST_F(ScreenManagerTest, PopupsStillTakeTapsOverTheCover) {
    PopupView* popup = PopupView::create();
    UiLayer::getInstance()->addChild(popup);
    screens()->changeScene(kEmptyScreen, true);
    // Early enough that the old screen, and the popup with it, has not been cleared yet; that
    // happens at 0.3 s.
    step(0.1);
    tap({360, 640});
    EXPECT_EQ(popup->touches, 1);
}

TEST_F(ScreenManagerTest, CoverPicturesFadeInOverTheWindow) {
    screens()->changeScene(kEmptyScreen, true);
    LoadingView* shown = cover();
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->getLocalZOrder(), ScreenManager::kLoadingCoverZOrder);
    // The two children are fetched by index next, so a wrong count has to end the test here.
    ASSERT_EQ(shown->getChildrenCount(), 2u);
    engine::Node* backdrop = shown->getChildren()[0];
    engine::Node* emblem = shown->getChildren()[1];
    // No step yet: the pictures start fully transparent and are opaque half a second later.
    EXPECT_EQ(backdrop->getOpacity(), 0);
    EXPECT_EQ(backdrop->getPosition(), engine::Vec2(360, 640));
    // Each axis is stretched on its own from 680 by 1024 to the window's 720 by 1280, about 1.059
    // across and 1.25 upwards, so the backdrop does not keep its proportions.
    EXPECT_FLOAT_EQ(backdrop->getScaleX(), 720.0f / 680.0f);
    EXPECT_FLOAT_EQ(backdrop->getScaleY(), 1280.0f / 1024.0f);
    EXPECT_FLOAT_EQ(emblem->getScaleX(), 720.0f / 680.0f);
    step(0.5);
    EXPECT_EQ(backdrop->getOpacity(), 255);
    EXPECT_EQ(emblem->getOpacity(), 255);
}

// Plays a switch with the cover either as one 3 s step or as 180 frames, hearing the audio calls.
std::vector<Heard> playCover(bool oneStep) {
    std::vector<Heard> heard;
    // The observer refers to the local list, so it must be taken off again before the function
    // returns.
    engine::AudioEngine::getInstance().setCallObserver([&heard](const engine::AudioCall& call) {
        heard.push_back({engine::Director::getInstance()->getTotalFrames(), call.kind, call.file});
    });
    ScreenManager::getInstance()->changeScene(kEmptyScreen, true);
    if (oneStep) {
        // The director splits this into frames itself; the test expects 180 of them, the same as
        // the loop's 180 steps of 1/60 s.
        engine::Director::getInstance()->step(3.0);
    } else {
        for (int frame = 0; frame < 180; ++frame) engine::Director::getInstance()->step(1.0 / 60.0);
    }
    engine::AudioEngine::getInstance().setCallObserver({});
    return heard;
}

TEST_F(ScreenManagerTest, OneStepOfThreeSecondsEqualsOneHundredAndEightyFrames) {
    const std::uint64_t startWhole = director()->getTotalFrames();
    const std::vector<Heard> whole = playCover(true);
    const std::uint64_t framesWhole = director()->getTotalFrames() - startWhole;
    // Read now, because the TearDown() below takes this game and its layers away.
    const bool coverGoneWhole = cover() == nullptr;
    // Replaces the game by a fresh one, so both runs begin in the same state and at comparable
    // frame numbers. The framework's own TearDown() at the end then matches this second SetUp().
    TearDown();
    SetUp();
    const std::uint64_t startFrames = director()->getTotalFrames();
    const std::vector<Heard> frames = playCover(false);
    EXPECT_EQ(director()->getTotalFrames() - startFrames, framesWhole);
    EXPECT_EQ(framesWhole, 180u);
    EXPECT_EQ(cover() == nullptr, coverGoneWhole);
    EXPECT_TRUE(coverGoneWhole);
    // Two empty logs would be equal too, so the comparison means something only if sounds were
    // heard.
    ASSERT_FALSE(whole.empty());
    EXPECT_EQ(whole, frames);
}

TEST_F(ScreenManagerTest, EveryScreenIsReportedAndBuiltWithoutTheCover) {
    // Ends with two numbers that have no view, one of them negative; the switch must report them
    // like the others.
    const int screensToTry[] = {SCENE_LOGO,
                                SCENE_HOME,
                                SCENE_STORY,
                                SCENE_MAP,
                                SCENE_CHOOSE_CUSTOMER,
                                SCENE_HAIR_DESIGN,
                                SCENE_HAIR_MAKING,
                                SCENE_ORNAMENT_MAKING,
                                SCENE_CUSTOMER_DRESSUP,
                                SCENE_STYLIST_DRESSUP,
                                SCENE_HAIR_CARE,
                                SCENE_STYLE_CHOICE,
                                SCENE_STYLE_MAKING,
                                SCENE_SHOW,
                                SCENE_TROPHY,
                                kEmptyScreen,
                                -1};
    for (int screen : screensToTry) {
        // The trophy shelf must leave targetScene alone, so the way back is kept. Here it follows
        // SCENE_SHOW, so targetScene still names SCENE_SHOW afterwards.
        const int targetBefore = screens()->targetScene;
        // The stylist dress-up wins a trophy as it is built; announced, it would put the next change off.
        TrophyManager::getInstance()->setNewOpenTrophy(0);
        screens()->changeScene(screen, false);
        const std::string what = "screen " + std::to_string(screen);
        EXPECT_EQ(screens()->currentScene, screen) << what;
        EXPECT_EQ(getGameScreen(), screen) << what;
        EXPECT_EQ(screens()->targetScene, screen == SCENE_TROPHY ? targetBefore : screen) << what;
        EXPECT_EQ(cover(), nullptr) << what;
        // A screen's view, when the screen is part of the game, is the main layer's one child.
        MainLayer* main = MainLayer::getInstance();
        EXPECT_LE(main->getChildrenCount(), 1u) << what;
        // getUINode() has to agree with the children: the view itself, or null on an empty layer,
        // never a view already removed.
        EXPECT_EQ(main->getUINode(), main->getChildren().empty() ? nullptr : main->getChildren().front())
            << what;
    }
    screens()->changeScene(SCENE_LOGO, false);
    EXPECT_NE(dynamic_cast<LogoView*>(MainLayer::getInstance()->getUINode()), nullptr);
    screens()->changeScene(kEmptyScreen, false);
    EXPECT_EQ(MainLayer::getInstance()->getUINode(), nullptr)
        << "a screen without a view leaves the layer empty";
}

TEST_F(ScreenManagerTest, TheCoverDecodesTheNewScreensPicturesAheadAndKeepsNoneAfterTheBuild) {
    const engine::PicturePrefetcher& prefetcher = engine::PicturePrefetcher::getInstance();
    for (int screen : kScreensWithNodeFiles) {
        const std::string what = "screen " + std::to_string(screen);
        // The stylist dress-up wins a trophy as it is built; announced, it would put the next change off.
        TrophyManager::getInstance()->setNewOpenTrophy(0);
        screens()->changeScene(screen, true);
        // Stops between the purge at 0.8 s and the build at 1.3 s, the span in which pictures are
        // waiting to be used.
        step(kJustAfterPurgeSeconds);
        EXPECT_GT(prefetcher.getPendingCount(), 0u) << what << ": its node files name pictures to decode";
        step(kJustAfterBuildSeconds - kJustAfterPurgeSeconds);
        EXPECT_NE(MainLayer::getInstance()->getUINode(), nullptr) << what;
        // Zero is required, so pictures the build did not ask for must not remain held either.
        EXPECT_EQ(prefetcher.getPendingCount(), 0u) << what << ": the build took them or they were dropped";
        // Lets the cover finish, so the next screen in the loop starts its change with no other
        // one running.
        step(kCoverGoneSeconds);
    }
}

// Every node file a screen decodes ahead is one its build reads: the build leaves the pictures the file
// names in the texture cache.
TEST_F(ScreenManagerTest, EveryNodeFileAScreenDecodesAheadIsReadByItsBuild) {
    for (int screen : kScreensWithNodeFiles) {
        TrophyManager::getInstance()->setNewOpenTrophy(0);
        // Empties the cache before each screen; otherwise pictures left by the one before could
        // pass for pictures of this build.
        engine::TextureCache::getInstance().removeAllTextures();
        screens()->changeScene(screen, false);
        const std::vector<std::string> cached = engine::TextureCache::getInstance().getKeys();
        const std::vector<std::string> files = ScreenTable::get().getNodeFiles(screen);
        // A screen with an empty list would skip the loop below and pass without checking
        // anything.
        EXPECT_FALSE(files.empty()) << "screen " << screen;
        for (const std::string& file : files) {
            const std::string what = "screen " + std::to_string(screen) + ", " + file;
            const std::vector<std::string> pictures = engine::NodeFilePictures::of(file);
            EXPECT_FALSE(pictures.empty()) << what << ": names no picture";
            // One cached picture is enough to show that the file was read; the build need not show
            // each picture it names.
            const bool read =
                std::any_of(pictures.begin(), pictures.end(), [&cached](const std::string& name) {
                    // The cache's keys are full paths while node files give short names, so the
                    // name is resolved before it is looked up.
                    const std::string path = engine::FileUtils::getInstance().fullPathForFilename(name);
                    return std::find(cached.begin(), cached.end(), path) != cached.end();
                });
            EXPECT_TRUE(read) << what << ": the build shows none of its pictures";
        }
    }
}

// The style-making screen's build reads the chosen hairstyle's own node file, so its pictures are decoded
// ahead too; a number the choice cannot give builds style 1.
TEST_F(ScreenManagerTest, TheHairstyleChosenForStyleMakingIsAmongItsNodeFiles) {
    // Pairs a chosen number with the file it must give. 1 to 4 map to their own files; 0 and 5,
    // just outside that range, both give the file of style 1.
    for (const auto& [chosen, file] : {std::pair{1, "new_faxing_1.csb"}, std::pair{2, "new_faxing_2.csb"},
                                       std::pair{3, "new_faxing_3.csb"}, std::pair{4, "new_faxing_4.csb"},
                                       std::pair{0, "new_faxing_1.csb"}, std::pair{5, "new_faxing_1.csb"}}) {
        // Must precede getNodeFiles(), which works from the choice as it stands when called.
        DataManager::getInstance()->setSelectTouFa(chosen);
        const std::vector<std::string> files = ScreenTable::get().getNodeFiles(SCENE_STYLE_MAKING);
        EXPECT_NE(std::find(files.begin(), files.end(), file), files.end()) << "hairstyle " << chosen;
        // The screen's general file is listed beside the chosen style's, whatever the number.
        EXPECT_NE(std::find(files.begin(), files.end(), "new_faxing.csb"), files.end());
    }
}

TEST_F(ScreenManagerTest, LogoLeadsToTheTitleAfterHalfASecondWithTheCover) {
    screens()->changeScene(SCENE_LOGO, false);
    auto* logo = dynamic_cast<LogoView*>(MainLayer::getInstance()->getUINode());
    ASSERT_NE(logo, nullptr);
    ASSERT_EQ(logo->getChildrenCount(), 1u);
    EXPECT_FLOAT_EQ(logo->getChildren()[0]->getScale(), 1.25f);
    // 0.48 s and then 0.52 s enclose the half second after which the logo moves on by itself.
    step(0.48);
    EXPECT_EQ(screens()->currentScene, SCENE_LOGO);
    step(0.04);
    EXPECT_EQ(screens()->currentScene, SCENE_HOME);
    EXPECT_NE(cover(), nullptr);
    // The cover began at about 0.5 s and runs for 3 s; this ends at 3.52 s, just after it has
    // gone.
    step(3.0);
    EXPECT_EQ(cover(), nullptr);
    EXPECT_EQ(getGameScreen(), SCENE_HOME);
}

TEST_F(ScreenManagerTest, WithoutTheCoverPopupsAndEffectsStay) {
    putOldScreen();
    SoundManager::getInstance()->onPlayLoopEffect("pentou.mp3");
    screens()->changeScene(kEmptyScreen, false);
    // No step in between: without the cover the old view is removed within the call.
    EXPECT_TRUE(MainLayer::getInstance()->getChildren().empty());
    EXPECT_EQ(UiLayer::getInstance()->getChildrenCount(), 1u);
    EXPECT_EQ(SoundManager::getInstance()->getLoopEffects().size(), 1u);
    EXPECT_FALSE(heardStopAllEffects());
}

TEST_F(ScreenManagerTest, WithTheCoverLoopingEffectsStopWithTheOldScreen) {
    SoundManager::getInstance()->onPlayLoopEffect("pentou.mp3");
    screens()->changeScene(kEmptyScreen, true);
    // Just past the clearing of the old screen at 0.3 s, and long before the new one is built.
    step(0.32);
    EXPECT_TRUE(SoundManager::getInstance()->getLoopEffects().empty());
}

TEST_F(ScreenManagerTest, ASecondChangeDropsTheFirstCoverAndOnlyTheLatestBuilds) {
    const int musicBefore = musicStarts();
    screens()->changeScene(kEmptyScreen, true);
    // The first change has cleared its old screen by now but not built yet, so its build is still
    // due when the second change arrives.
    step(0.5);
    screens()->changeScene(kOtherEmptyScreen, true);
    EXPECT_EQ(coverCount(), 1);
    step(3.1);
    EXPECT_EQ(coverCount(), 0);
    // Exactly one more start: had the first change's build survived, the music would have started
    // twice.
    EXPECT_EQ(musicStarts(), musicBefore + 1);
    EXPECT_EQ(screens()->currentScene, kOtherEmptyScreen);
}

TEST_F(ScreenManagerTest, MusicRestartsOnEveryChangeEvenToTheSameScreen) {
    screens()->changeScene(kEmptyScreen, false);
    screens()->changeScene(kEmptyScreen, false);
    // An absolute total, which also says that setting up the game starts no music of its own.
    EXPECT_EQ(musicStarts(), 2);
}

TEST_F(ScreenManagerTest, TitleScreenStartsTheStarsUntilTheNextChange) {
    EXPECT_FALSE(DataManager::getInstance()->getFirstHome());
    screens()->changeScene(SCENE_HOME, false);
    EXPECT_TRUE(DataManager::getInstance()->getFirstHome());
    step(1.0);
    int stars = 0;
    for (engine::Node* child : EffectLayer::getInstance()->getChildren()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child);
        stars += sprite != nullptr && sprite->getPictureName() == "xingxing.png" ? 1 : 0;
    }
    // Ten to twelve in one second, about one every tenth of a second, and none of them gone yet.
    EXPECT_GE(stars, 10);
    EXPECT_LE(stars, 12);
    screens()->changeScene(kEmptyScreen, false);
    // Time for the stars already in the air to vanish; the empty layer then also shows that no new
    // ones came.
    step(0.5);
    EXPECT_TRUE(EffectLayer::getInstance()->getChildren().empty());
}

TEST_F(ScreenManagerTest, ClearingTheMainLayerForgetsItsView) {
    screens()->changeScene(SCENE_LOGO, false);
    // Makes sure a view was registered first, as the null check below would otherwise prove
    // nothing.
    ASSERT_NE(MainLayer::getInstance()->getUINode(), nullptr);
    screens()->changeScene(kEmptyScreen, false);
    EXPECT_EQ(MainLayer::getInstance()->getUINode(), nullptr);
}

}  // namespace
