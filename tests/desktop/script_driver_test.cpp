/*
 * Runs short text scripts through desktop::ScriptDriver against a live scene and checks which
 * touches reach the listeners, how much game time passes and what each failure says. The fixtures
 * build a small node tree on the shared Director. A script goes through run() to the driver, which
 * looks up nodes by path and sends touches through the event dispatcher; listeners then note what
 * they hear in strings or lists that the tests compare. The path and cover fixtures extend the
 * button fixture, so its SetUp must come first to provide the scene, panel and button. Commands in
 * one script share the driver's finger, so a press lasts until a release, even across lines.
 */
#include "desktop/script_driver.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <sstream>
#include <utility>
#include <vector>

#include "desktop/node_path.h"
#include "desktop/scene_dump.h"
#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/event/touch.h"
#include "engine/scene/label.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "engine/ui/scroll_view.h"
#include "tests/support/temp_folder.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Vec2;

// A scene with a 100 x 100 button at (200, 300) that records the touch phases it gets.
class ScriptDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The director is one object shared by all tests, so it is reset before anything is built
        // on it; otherwise nodes, listeners or time left by an earlier test could leak into this
        // one.
        Director* director = Director::getInstance();
        director->reset();
        // The view has a size but a null renderer. The size sets the window bounds that touches
        // are checked against, and the missing renderer is what makes the "shot" command fail in
        // FailuresNameTheLineAndTheReason.
        director->setOpenGLView(engine::GLView::createWithRenderer("test", engine::Size(720, 1280), nullptr));
        scene = engine::Scene::create();
        director->runWithScene(scene);
        panel = Node::create();
        panel->setName("panel");
        scene->addChild(panel);
        button = Node::create();
        button->setName("button");
        button->setTag(7);
        button->setContentSize(engine::Size(100, 100));
        button->setPosition(200, 300);
        panel->addChild(button);
        // The twin shares the button's name and parent but is hidden and has another tag. It is
        // added second, so a bare "button" finds the visible one, while "button#8" and "button@2"
        // reach this one.
        auto* twin = Node::create();
        twin->setName("button");
        twin->setTag(8);
        twin->setVisible(false);
        panel->addChild(twin);

        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // The touch arrives in window coordinates, while the bounding box is in the parent's
        // space, so the point is converted first. A false return gives the touch up: a tap at (10,
        // 10) leaves no letter in phases, not even an "e".
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            if (!button->getBoundingBox().containsPoint(
                    button->getParent()->convertToNodeSpace(t->getLocation()))) {
                return false;
            }
            phases += "b";
            return true;
        };
        listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            phases += "m";
            last = t->getLocation();
        };
        listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            phases += "e";
            last = t->getLocation();
        };
        director->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener, button);
    }
    void TearDown() override {
        // The scene is dropped while the view is still set, and then the view goes too, so the
        // next test starts with neither.
        Director::getInstance()->reset();
        Director::getInstance()->setOpenGLView(nullptr);
    }

    // Returns the driver's exit value, which the tests expect to be 0 for a script that ran
    // through and 1 for one that stopped on an error. The error text is replaced on each call, so
    // it can be compared as a whole.
    int run(const std::string& script) {
        errors.str("");
        return driver.run(script, "test.script", errors);
    }

    int screen = 0;
    // The lambda reads screen when the driver asks, not when it is built, so a test can assign
    // screen at any time before the command that checks it.
    desktop::ScriptDriver driver{[this] { return screen; }};
    std::ostringstream errors;
    engine::Scene* scene = nullptr;
    Node* panel = nullptr;
    Node* button = nullptr;
    std::string phases;
    Vec2 last;
};

TEST_F(ScriptDriverTest, PathsFindNestedNodesByNameAndTag) {
    std::string error;
    // Without a tag or a count the first match wins, which is why this gives the visible button
    // and not its twin.
    EXPECT_EQ(desktop::findNodeByPath(scene, "panel/button"), button);
    // The path starts at the scene although the button sits one level deeper, so the first part
    // may match a node further down than a direct child.
    EXPECT_EQ(desktop::findNodeByPath(scene, "button#8")->getTag(), 8);
    EXPECT_EQ(desktop::findNodeByPath(scene, "#7"), button);
    EXPECT_EQ(desktop::findNodeByPath(scene, "panel/nothing", &error), nullptr);
    EXPECT_EQ(error, "no node \"panel/nothing\"");
    EXPECT_EQ(desktop::findNodeByPath(scene, "button@2")->getTag(), 8);
    // The tag narrows the matches before "@" counts them, and counting starts at 1. The twin is
    // the second "button" but the first "button#8".
    EXPECT_EQ(desktop::findNodeByPath(scene, "panel/button#8@1")->getTag(), 8);
    // A count past the last match is a well-formed path that finds nothing, so it gets the "no
    // node" message. The malformed parts below get "bad path part" instead.
    EXPECT_EQ(desktop::findNodeByPath(scene, "button@3", &error), nullptr);
    EXPECT_EQ(error, "no node \"button@3\"");
    for (const char* bad : {"button@0", "button@", "button@x", "button#x"}) {
        EXPECT_EQ(desktop::findNodeByPath(scene, bad, &error), nullptr) << bad;
        EXPECT_EQ(error, std::string("bad path part \"") + bad + "\"") << bad;
    }
    EXPECT_EQ(desktop::findNodeByPath(scene, "", &error), nullptr);
}

TEST_F(ScriptDriverTest, TapAndDragReachTheSceneListeners) {
    EXPECT_EQ(run("tap panel/button\n"), 0) << errors.str();
    EXPECT_EQ(phases, "be");
    phases.clear();
    // The drag starts at the button's centre, (250, 350). A tenth of a second at 60 frames a
    // second is 6 frames, hence six "m" between the "b" and the "e".
    EXPECT_EQ(run("drag button#7 400 500 0.1\n"), 0) << errors.str();
    EXPECT_EQ(phases, "bmmmmmme");
    EXPECT_EQ(last, Vec2(400, 500));
    phases.clear();
    // The tap at (10, 10) misses the button and adds nothing. The next three commands are one
    // touch spread over three lines, begun inside the box, which gives "bme".
    EXPECT_EQ(run("tap-at 10 10\ndown 250 350\nmove 260 360\nup 270 370\n"), 0);
    EXPECT_EQ(phases, "bme");
}

TEST_F(ScriptDriverTest, AGivenClockPlaysEveryCommandsGameTimeAndTheDirectorOnlyThroughIt) {
    std::vector<double> played;
    // The clock takes over the passing of time: it notes each amount and must step the director
    // itself, or the game would stand still during the script.
    driver.setClock([&played](double seconds) {
        played.push_back(seconds);
        Director::getInstance()->step(seconds);
    });
    const double frame = Director::getInstance()->getAnimationInterval();
    const double before = Director::getInstance()->getTotalTime();
    EXPECT_EQ(run("wait 0.5\ntap panel/button\nkey back\ndrag button#7 400 500 0.05\n"), 0) << errors.str();
    // The wait arrives as one piece of 0.5 s, not cut into frames. The tap, the key and the drag
    // together then take eight single frames; the drag's 0.05 s accounts for three moves.
    const std::vector<double> expected{0.5, frame, frame, frame, frame, frame, frame, frame, frame};
    // This has to stop the test on a mismatch, because the loop below indexes played by the length
    // of expected.
    ASSERT_EQ(played.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_DOUBLE_EQ(played[i], expected[i]) << i;
    EXPECT_EQ(phases, "bebmmme");
    // The total grows by just what the clock was given. If the driver also stepped the director on
    // its own, the difference would be larger than this sum.
    EXPECT_NEAR(Director::getInstance()->getTotalTime() - before, 0.5 + 8 * frame, 1e-9);
}

// A path of three points below "path", at (100, 100), (100, 400) and (400, 400), and a 100 x 100 "pen" at
// (500, 500), with a listener that keeps every touch it sees.
class ScriptDriverPathTest : public ScriptDriverTest {
protected:
    void SetUp() override {
        ScriptDriverTest::SetUp();
        path = Node::create();
        path->setName("path");
        // The children's positions are relative to this node, so each lands 50 px further right
        // and up in the window: (50, 350) becomes (100, 400).
        path->setPosition(50, 50);
        scene->addChild(path);
        const Vec2 points[] = {{50, 50}, {50, 350}, {350, 350}};
        for (const Vec2& point : points) {
            auto* dot = Node::create();
            dot->setContentSize(engine::Size(20, 20));
            // With the anchor in the middle, a dot's position is also its centre, which is the
            // point the driver aims at. The pen keeps the default anchor, so its box runs from
            // (500, 500) to (600, 600) and its centre is (550, 550).
            dot->setAnchorPoint(Vec2(0.5f, 0.5f));
            dot->setPosition(point);
            path->addChild(dot);
        }
        pen = Node::create();
        pen->setName("pen");
        pen->setContentSize(engine::Size(100, 100));
        pen->setPosition(500, 500);
        scene->addChild(pen);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        // Returning true for every touch, wherever it lies, keeps the moves and the end coming, so
        // visits holds the whole course of the finger.
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            visits.push_back({'b', t->getLocation()});
            return true;
        };
        listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            visits.push_back({'m', t->getLocation()});
        };
        listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            visits.push_back({'e', t->getLocation()});
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithFixedPriority(listener, 1);
    }

    bool visited(const Vec2& point) const {
        return std::any_of(visits.begin(), visits.end(), [&](const auto& v) { return v.second == point; });
    }
    // The longest step between two touches, in window pixels.
    float longestStep() const {
        float longest = 0;
        // Starting at 1 compares each visit with the one before it and gives 0 when there are
        // fewer than two visits.
        for (std::size_t i = 1; i < visits.size(); ++i) {
            longest = std::max(longest, (visits[i].second - visits[i - 1].second).length());
        }
        return longest;
    }

    Node* path = nullptr;
    Node* pen = nullptr;
    // Phase letter and window position of each touch event, in order of arrival. Tests that check
    // several scripts clear it in between.
    std::vector<std::pair<char, Vec2>> visits;
};

TEST_F(ScriptDriverPathTest, DragThroughVisitsEveryChildInOrderAtOneSpeed) {
    EXPECT_EQ(run("drag-through path 1\n"), 0) << errors.str();
    // front() and back() need a non-empty list, so too few visits end the test here.
    ASSERT_GE(visits.size(), 3u);
    EXPECT_EQ(visits.front(), std::make_pair('b', Vec2(100, 100)));
    EXPECT_EQ(visits.back(), std::make_pair('e', Vec2(400, 400)));
    EXPECT_TRUE(visited(Vec2(100, 400)));
    // One second at 60 frames for 600 pixels: ten pixels a frame, on both legs.
    EXPECT_EQ(visits.size(), 62u);
    // The 62 visits are one begin, 60 moves and one end. The longest step also shows a jump at the
    // corner, which the count alone would not.
    EXPECT_NEAR(longestStep(), 10.f, 0.01f);
    const auto corner =
        std::find_if(visits.begin(), visits.end(), [](const auto& v) { return v.second == Vec2(100, 400); });
    // The range stops before the corner, so this covers the first leg alone, straight up at x =
    // 100. The next check includes the corner and runs to the end at y = 400.
    EXPECT_TRUE(std::all_of(visits.begin(), corner, [](const auto& v) { return v.second.x == 100; }));
    EXPECT_TRUE(std::all_of(corner, visits.end(), [](const auto& v) { return v.second.y == 400; }));
}

TEST_F(ScriptDriverPathTest, PressMoveThroughAndReleaseCarryTheWorkingPointOffset) {
    // A working point a quarter of the pen's width to the right and half its height up puts the finger
    // 25 px left of and 50 px below each target.
    EXPECT_EQ(run("press pen\ntip pen 0.25 0.5\nmove-through path 0.2\nmove-to pen 0\nrelease\n"), 0)
        << errors.str();
    // The press comes before the tip command, so it still lands on the pen's plain centre.
    EXPECT_EQ(visits.front(), std::make_pair('b', Vec2(550, 550)));
    // The first child is at (100, 100); less the offset of (25, 50) the finger goes to (75, 50).
    // The other two targets shift by the same amount.
    EXPECT_TRUE(visited(Vec2(75, 50)));
    EXPECT_TRUE(visited(Vec2(75, 350)));
    EXPECT_TRUE(visited(Vec2(375, 350)));
    // Nothing in this test moves the pen with the finger, so its centre is still (550, 550), and
    // the finger stops at (525, 500).
    EXPECT_EQ(visits.back(), std::make_pair('e', Vec2(525, 500)));
    // The offset ends with the touch.
    visits.clear();
    // The same driver runs both scripts. An offset kept past the first release would end this one
    // at (375, 350).
    EXPECT_EQ(run("press pen\nmove-through path 0\nrelease\n"), 0) << errors.str();
    EXPECT_EQ(visits.back(), std::make_pair('e', Vec2(400, 400)));
}

TEST_F(ScriptDriverPathTest, RubsSweepsAndDragsOutStayOnTheirNode) {
    using Visit = std::pair<char, Vec2>;
    EXPECT_EQ(
        run("press pen\nrub pen 3\nsweep pen 2 0\nrelease\ndrag-out pen 1 0.5 0\nswipe pen 0.9 0 0.1 0 0\n"),
        0)
        << errors.str();
    // A duration of 0 gives one move per target, so the full list can be written out. Fractions in
    // drag-out and swipe count from the box's lower left corner: 0.9 of the width is 500 + 90 =
    // 590. Those of tip count from the centre. The sweep's two rows lie at three quarters and one
    // quarter of the height, the second run backwards.
    const std::vector<Visit> expected = {
        {'b', {550, 550}}, {'m', {550, 550}}, {'m', {554, 550}}, {'m', {550, 550}},  // the rub
        {'m', {500, 575}}, {'m', {600, 575}}, {'m', {600, 525}}, {'m', {500, 525}},  // two rows from the top
        {'e', {500, 525}}, {'b', {550, 550}}, {'m', {600, 550}}, {'e', {600, 550}},  // out to the right edge
        {'b', {590, 500}}, {'m', {510, 500}}, {'e', {510, 500}},                     // along the bottom edge
    };
    EXPECT_EQ(visits, expected);
}

TEST_F(ScriptDriverPathTest, FingerCommandsRefuseWhatTheyCannotDo) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"release", "test.script:1: no finger down"},
        {"move-to path", "test.script:1: no finger down"},
        {"move-through path", "test.script:1: no finger down"},
        {"tip path 1 1", "test.script:1: no finger down"},
        {"drag-through panel/button", "test.script:1: \"panel/button\" has no children"},
        {"drag-through nothing", "test.script:1: no node \"nothing\""},
        {"drag-through path soon", "test.script:1: bad duration"},
        {"drag-through path -1", "test.script:1: bad duration"},
        {"drag-to pen path 1e9", "test.script:1: bad duration"},
        {"press path\ntip path one 1", "test.script:2: bad fractions"},
        {"drag-through", "test.script:1: usage: drag-through PATH [S]"},
        {"rub pen 3", "test.script:1: no finger down"},
        {"press pen\nrub pen 0", "test.script:2: bad count"},
        {"press pen\nsweep pen 1e9", "test.script:2: bad count"},
        {"drag-out pen x 1", "test.script:1: bad fractions"},
        {"swipe pen 0 0 1", "test.script:1: usage: swipe PATH FX FY TO-FX TO-FY [S]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script), 1) << c.script;
        EXPECT_EQ(errors.str(), std::string(c.error) + "\n") << c.script;
        std::string ignored;
        // Some cases stop with the finger still down, which would spoil the "no finger down" cases
        // or the next press. Where no finger is down this line fails, and its message is dropped.
        driver.runLine("release", &ignored);
    }
}

TEST_F(ScriptDriverPathTest, FingersAreNotPutDownOffTheWindow) {
    auto* far = Node::create();
    far->setName("far");
    far->setContentSize(engine::Size(100, 100));
    // Inside path, at (50, 50), this puts the box at (850, 350) and its centre at (900, 400),
    // beyond the 720 px width. It is also the fourth child of path, which the drag-through message
    // counts from 1.
    far->setPosition(800, 300);
    path->addChild(far);
    // A strip 100 x 100 at (0, 600) whose second cell has scrolled past its right end.
    auto* strip = engine::ScrollView::create(engine::Size(100, 100));
    strip->setName("strip");
    strip->setContentSize(engine::Size(300, 100));
    strip->setPosition(0, 600);
    scene->addChild(strip);
    // The cell at 10 has its centre at x = 35, within the strip's 100 px. The one at 150 has its
    // centre at (175, 645), inside the window but past the strip, so it needs the other message.
    for (float x : {10.0f, 150.0f}) {
        auto* cell = Node::create();
        cell->setName("cell");
        cell->setContentSize(engine::Size(50, 50));
        cell->setPosition(x, 20);
        strip->addChild(cell);
    }
    struct Case {
        const char* script;
        const char* error;
    };
    const char* const farOff =
        "\"far\" lies off the window: the finger would be at (900, 400), outside its 720 x 1280";
    // Kept in a named string because the table below stores only its c_str() pointer, which is
    // valid as long as this string lives.
    const std::string childOff =
        std::string("child 4 of \"path\" lies off the window: the finger would be at (900, ") +
        "400), outside its 720 x 1280";
    // The unusual fractions are accepted as numbers and refused for where they lead: 3 widths from
    // the pen's left edge is x = 800, and -6 widths is x = -100.
    const Case cases[] = {
        {"tap far", farOff},
        {"press far", farOff},
        {"drag far 100 100", farOff},
        {"drag pen 100 1281",
         "the point (100, 1281) lies off the window: the finger would be at (100, 1281), "
         "outside its 720 x 1280"},
        {"drag-to pen far", farOff},
        {"drag-to far pen", farOff},
        {"drag-through path", childOff.c_str()},
        {"tap cell@2",
         "\"cell@2\" lies outside the shown part of \"strip\": the finger would be at (175, 645)"},
        {"drag-to cell@2 pen",
         "\"cell@2\" lies outside the shown part of \"strip\": the finger would be at (175, 645)"},
        {"drag-out pen 3 0.5",
         "\"pen\" lies off the window: the finger would be at (800, 550), outside its "
         "720 x 1280"},
        {"swipe pen 0.5 0.5 -6 0.5",
         "\"pen\" lies off the window: the finger would be at (-100, 550), outside its "
         "720 x 1280"},
    };
    for (const Case& c : cases) {
        visits.clear();
        EXPECT_EQ(run(c.script), 1) << c.script;
        EXPECT_EQ(errors.str(), "test.script:1: " + std::string(c.error) + "\n") << c.script;
        // No touch may begin at all, even when the start is fine and only a later point is off.
        // For drag-through, the first three children are in the window, yet the fourth stops the
        // command before the finger goes down.
        EXPECT_TRUE(visits.empty()) << c.script;
    }
    // The window's edges are on it, and so is the strip's cell in sight.
    EXPECT_EQ(run("drag pen 720 0 0\ntap cell@1\n"), 0) << errors.str();
}

// Touches that something else takes before the aimed node's own listener. The button (200..300, 300..400)
// takes touches on its box through a scene-graph listener; each case adds one picture with a listener that
// claims every touch, and says whether that picture is shown at the button's centre.
class ScriptDriverCoverTest : public ScriptDriverTest {
protected:
    struct Cover {
        const char* title;
        int fixedPriority;  ///< 0: the scene graph, on the picture itself
        int z;              ///< the picture's z beside the button, in the panel
        bool shown;
        // What the listener's onTouchBegan returns: true takes the touch, false lets it go on to
        // later listeners.
        bool claims;
        const char* error;  ///< null: the tap reaches the button
    };

    // Adds a 400 x 400 picture to the panel, spanning (100, 200) to (500, 600) and so lying over
    // the button's centre. Only the latest listener is remembered, so a cover has to be removed
    // before another is added.
    Node* addCover(const Cover& c, Node* owner) {
        auto* picture = engine::Sprite::create();
        picture->setName("cover");
        picture->setContentSize(engine::Size(400, 400));
        picture->setPosition(100, 200);
        picture->setVisible(c.shown);
        panel->addChild(picture, c.z);
        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
        // The owner is the node the listener works for. With none given it is the picture itself;
        // passing the panel makes the listener serve everything in the panel, the button included.
        listener->setOwner(owner == nullptr ? picture : owner);
        // claims is copied because c is a reference, which may be to a temporary that is gone by
        // the time a touch arrives.
        listener->onTouchBegan = [this, claims = c.claims](engine::Touch*, engine::Event*) {
            coverPhases += "b";
            return claims;
        };
        listener->onTouchEnded = [this](engine::Touch*, engine::Event*) { coverPhases += "e"; };
        listener->onTouchCancelled = [this](engine::Touch*, engine::Event*) { coverPhases += "c"; };
        coverListener = listener;
        engine::EventDispatcher* dispatcher = Director::getInstance()->getEventDispatcher();
        if (c.fixedPriority == 0) {
            dispatcher->addEventListenerWithSceneGraphPriority(listener, picture);
        } else {
            dispatcher->addEventListenerWithFixedPriority(listener, c.fixedPriority);
        }
        return picture;
    }

    // A listener added with a fixed priority is registered without a node, so it is removed by its
    // own pointer and not left to go with the picture.
    void removeCover(Node* picture) {
        Director::getInstance()->getEventDispatcher()->removeEventListener(coverListener);
        picture->removeFromParent();
    }

    std::string coverPhases;
    engine::EventListenerTouchOneByOne* coverListener = nullptr;
};

TEST_F(ScriptDriverCoverTest, ATapTakenFirstByAnotherShownNodeIsRefusedAndCancelled) {
    const char* const under = "\"panel/button\" lies under \"panel/cover\", which takes the touch first";
    const Cover cases[] = {
        {"a strip's fixed priority comes before the scene graph, drawn below or not", -1, -1, true, true,
         under},
        {"a corner button drawn above takes it first", 0, 1, true, true, under},
        {"a picture drawn below comes after the button", 0, -1, true, true, nullptr},
        {"a picture drawn above that does not claim lets it through", 0, 1, true, false, nullptr},
    };
    // In the two cases without an error, the button hears a full "be": once because it comes
    // first, once because the picture declines the touch.
    for (const Cover& c : cases) {
        SCOPED_TRACE(c.title);
        Node* cover = addCover(c, nullptr);
        phases.clear();
        coverPhases.clear();
        const bool refused = c.error != nullptr;
        EXPECT_EQ(run("tap panel/button\n"), refused ? 1 : 0) << errors.str();
        EXPECT_EQ(errors.str(), refused ? "test.script:1: " + std::string(c.error) + "\n" : "");
        EXPECT_EQ(phases, refused ? "" : "be");
        if (refused) {
            // The cover did get the begin, since that is how the driver learns who takes the
            // touch. It then gets a cancel, not an end, so the refused tap does not count as a tap
            // on the cover.
            EXPECT_EQ(coverPhases, "bc");
            std::string error;
            // The refusal must also leave the driver without a finger down. The message has no
            // script name or line here, because runLine is called directly.
            EXPECT_FALSE(driver.runLine("release", &error));
            EXPECT_EQ(error, "no finger down");
        }
        removeCover(cover);
    }
}

TEST_F(ScriptDriverCoverTest, ListenersThatServeTheNodeOrShowNothingThereMayTakeIt) {
    struct Case {
        const char* title;
        Cover cover;
        bool ownedByPanel;
    };
    // Taken before the button's own listener, so the button hears nothing, yet no error.
    const Case cases[] = {
        {"a strip takes the touches of its own cells", {"", -1, 1, true, true, nullptr}, true},
        {"a painting layer takes every touch and shows nothing there",
         {"", -1, 1, false, true, nullptr},
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.title);
        // Each case differs from the refused strip in one thing that excuses it: the first
        // listener belongs to the panel, which contains the button, and the second one's picture
        // is hidden.
        Node* cover = addCover(c.cover, c.ownedByPanel ? panel : nullptr);
        phases.clear();
        coverPhases.clear();
        EXPECT_EQ(run("tap panel/button\npress panel/button\nrelease\n"), 0) << errors.str();
        // One "be" from the tap and one from the press with its release, so both ways of putting a
        // finger down accept this taker.
        EXPECT_EQ(coverPhases, "bebe");
        EXPECT_EQ(phases, "");
        removeCover(cover);
    }
}

TEST_F(ScriptDriverCoverTest, ACoveredTapPassesOnlyWhenTheNamedNodeTakesItAndEndsTheTouchThere) {
    // A panel above the button that takes touches before it: the tap is the panel's, ended, not cancelled.
    Node* cover = addCover({"", -1, 1, true, true, nullptr}, nullptr);
    EXPECT_EQ(run("tap-covered panel/button panel/cover\n"), 0) << errors.str();
    EXPECT_EQ(coverPhases, "be");
    EXPECT_EQ(phases, "");
    // The named node may be an ancestor of the one that takes the touch: the cover is a child of
    // the panel.
    EXPECT_EQ(run("tap-covered panel/button panel\n"), 0) << "a node inside the named one takes it";
    // The button is there but is not what takes the touch, so naming it fails.
    EXPECT_EQ(run("tap-covered panel/button button\n"), 1);
    EXPECT_NE(errors.str().find("not under \"button\""), std::string::npos) << errors.str();
    removeCover(cover);

    // The panel contains the button too, but a button that takes its own touch does not count as
    // covered.
    EXPECT_EQ(run("tap-covered panel/button panel\n"), 1) << "nothing covers the button now";
    EXPECT_NE(errors.str().find("lies under nothing"), std::string::npos) << errors.str();
}

TEST(ScriptFileTest, AFolderOrAFileThatIsNotThereIsNoScript) {
    const testing_support::TempFolder folder;
    // The optional keeps a failed read apart from a file that was read but has no characters: only
    // a failure gives nullopt. A folder has its own message, separate from a missing file.
    const struct {
        std::string path;
        std::optional<std::string> text;
        const char* error;
    } cases[] = {
        {folder.write("road.script", "wait 1\n"), "wait 1\n", ""},
        {folder.write("empty.script", ""), "", ""},
        {folder.path().string(), std::nullopt, "is a folder, not a script file"},
        {folder / "missing.script", std::nullopt, "cannot read the script file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        std::string error;
        EXPECT_EQ(desktop::ScriptDriver::readScriptFile(c.path, &error), c.text);
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}

TEST_F(ScriptDriverTest, FailuresNameTheLineAndTheReason) {
    struct Case {
        const char* script;
        const char* error;
    };
    const Case cases[] = {
        {"expect-visible button#8", "test.script:1: \"button#8\" is hidden"},
        {"# comment\nexpect-hidden panel/button", "test.script:2: \"panel/button\" is visible"},
        {"expect-missing panel", "test.script:1: \"panel\" exists"},
        {"expect-visible nothing", "test.script:1: no node \"nothing\""},
        {"tap nothing", "test.script:1: no node \"nothing\""},
        {"expect-screen 2", "test.script:1: screen is \"0\", not 2"},
        {"wait soon", "test.script:1: bad duration"},
        {"wait 3600.5", "test.script:1: bad duration"},
        {"wait 1e300", "test.script:1: bad duration"},
        {"drag panel/button 1 1 1e17", "test.script:1: bad duration"},
        {"fly away", "test.script:1: unknown command \"fly\""},
        {"key home", "test.script:1: unknown key \"home\""},
        {"shot x.png", "test.script:1: nothing to take a picture of (no renderer)"},
    };
    // One driver runs all the cases, so a script that fails must not disturb the next.
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script), 1) << c.script;
        EXPECT_EQ(errors.str(), std::string(c.error) + "\n") << c.script;
    }
}

TEST_F(ScriptDriverTest, ExpectationsPassAndQuitStopsTheScript) {
    screen = 5;
    // A "#" after a space starts a comment, while the one inside "button#8" stays part of the
    // path. "fly away" is an unknown command that would make the result 1, so a result of 0 shows
    // that nothing after quit was run.
    EXPECT_EQ(run("expect-visible panel/button  # trailing comment\nexpect-hidden button#8\n"
                  "expect-missing ghost\nexpect-screen 5\nwait 0.5\nquit\nfly away\n"),
              0)
        << errors.str();
    EXPECT_TRUE(driver.quitRequested());
    // Only the wait adds game time; the expect commands and quit play no frames.
    EXPECT_NEAR(Director::getInstance()->getTotalTime(), 0.5, 1e-9);
}

TEST_F(ScriptDriverTest, DumpListsTheTreeAndTheScreen) {
    // The screen number is the argument given here, not the fixture's screen, which is still 0.
    const std::string json = desktop::dumpSceneJson(scene, 3);
    EXPECT_NE(json.find("\"screen\": 3"), std::string::npos);
    EXPECT_NE(json.find("\"name\": \"button\""), std::string::npos);
    // Tag 8 belongs to the hidden twin, so the dump lists nodes that are not shown as well.
    EXPECT_NE(json.find("\"tag\": 8"), std::string::npos);
    EXPECT_NE(json.find("\"kind\": \"scene\""), std::string::npos);
    EXPECT_EQ(desktop::nodeKindName(engine::Sprite::create()), "sprite");
    EXPECT_EQ(desktop::nodeKindName(engine::Label::createWithBMFont("", "missing.fnt")), "label");
}

}  // namespace
