/*
 * Moves a held finger by script lines and checks where it and the dragged copy end up. The
 * fixture's listener plays the game's part: a touch makes a copy that follows the finger, and each
 * move records where the copy's working point lies in the world. A hold must come before aim,
 * aim-through or release, which act on the held finger, while swipe presses, drags and lets go in
 * one line.
 */
#include "desktop/tool_script_commands.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "desktop/script_driver.h"
#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/event/touch.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Vec2;

Node* addNode(Node* parent, const std::string& name, const Vec2& at, const engine::Size& size) {
    Node* node = Node::create();
    node->setName(name);
    node->setContentSize(size);
    node->setPosition(at);
    parent->addChild(node);
    return node;
}

// A tool that, once touched, is dragged as a 100 x 50 copy named "drop_view" hanging from the finger by
// its point (0.8, 0.2), as the game's drags do; the copy's point (0.1, 0.9) is where the tool works.
class ToolScriptCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director* director = Director::getInstance();
        director->reset();
        director->setOpenGLView(engine::GLView::createWithRenderer("test", engine::Size(720, 1280), nullptr));
        scene = engine::Scene::create();
        director->runWithScene(scene);
        // With its corner at (100, 100) and a size of 80 x 80, the tool has its centre at (140,
        // 140), which is where hold puts the finger down.
        addNode(scene, "tool", {100, 100}, {80, 80});
        target = addNode(scene, "target", {500, 700}, {40, 40});
        path = addNode(scene, "path", {0, 0}, {0, 0});
        for (const Vec2& at : {Vec2(300, 400), Vec2(350, 500), Vec2(420, 560)})
            addNode(path, "dot", at, {20, 20});

        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->onTouchBegan = [this](engine::Touch* t, engine::Event*) {
            copy = addNode(scene, "drop_view", t->getLocation(), {100, 50});
            copy->setAnchorPoint(Vec2(0.8f, 0.2f));
            began = t->getLocation();
            // Returning true claims the touch; without it the move and end handlers would not be
            // called.
            return true;
        };
        listener->onTouchMoved = [this](engine::Touch* t, engine::Event*) {
            copy->setPosition(t->getLocation());
            // In the 100 x 50 copy the point (0.1, 0.9) lies at (10, 45).
            tips.push_back(copy->convertToWorldSpace(Vec2(10, 45)));
        };
        listener->onTouchEnded = [this](engine::Touch* t, engine::Event*) {
            ended = t->getLocation();
            copy->removeFromParent();
        };
        Director::getInstance()->getEventDispatcher()->addEventListenerWithSceneGraphPriority(listener,
                                                                                              scene);
        desktop::addToolScriptCommands(driver);
    }
    void TearDown() override { Director::getInstance()->reset(); }

    bool run(const std::string& line) {
        error.clear();
        return driver.runLine(line, &error);
    }
    static Vec2 centreOf(const Node* node) {
        return node->convertToWorldSpace(
            Vec2(node->getContentSize().width / 2, node->getContentSize().height / 2));
    }

    desktop::ScriptDriver driver;
    engine::Scene* scene = nullptr;
    Node* target = nullptr;
    Node* path = nullptr;
    Node* copy = nullptr;
    Vec2 began, ended;
    std::vector<Vec2> tips;
    std::string error;
};

TEST_F(ToolScriptCommandsTest, AimPutsTheCopysWorkingPointOnTheTarget) {
    ASSERT_TRUE(run("hold tool")) << error;
    EXPECT_EQ(began, Vec2(140, 140));
    ASSERT_TRUE(run("aim target 0.1 0.9 0.5")) << error;
    // Half a second gives 30 moves, or 60 a second. The working point lies at (10 - 80, 45 - 10) =
    // (-70, 35) from the finger, so to bring it to the target's centre (520, 720) the finger must
    // stop at (590, 685).
    EXPECT_EQ(tips.size(), 30u);
    EXPECT_NEAR(tips.back().x, centreOf(target).x, 0.01);
    EXPECT_NEAR(tips.back().y, centreOf(target).y, 0.01);
    // Read before the release, because the end handler takes the copy out of the scene.
    const Vec2 finger = copy->getPosition();
    ASSERT_TRUE(run("release")) << error;
    EXPECT_EQ(ended, finger);
}

TEST_F(ToolScriptCommandsTest, AimThroughVisitsEveryChildInOrder) {
    ASSERT_TRUE(run("hold tool")) << error;
    ASSERT_TRUE(run("aim-through path 0.1 0.9 0.1")) << error;
    // Each of the three legs lasts 0.1 seconds, which is 6 moves, so the legs end at tips 5, 11
    // and 17.
    ASSERT_EQ(tips.size(), 18u);
    for (std::size_t i = 0; i < 3; ++i) {
        const Vec2 dot = centreOf(path->getChildren()[i]);
        EXPECT_NEAR(tips[6 * i + 5].x, dot.x, 0.01) << i;
        EXPECT_NEAR(tips[6 * i + 5].y, dot.y, 0.01) << i;
    }
}

TEST_F(ToolScriptCommandsTest, SwipeDragsByAShareOfTheNodesOwnBox) {
    // Half of the 80 wide box to the left is -40, which takes the finger from x 140 to 100; the
    // zero share leaves y alone.
    ASSERT_TRUE(run("swipe tool -0.5 0 0.2")) << error;
    EXPECT_EQ(began, Vec2(140, 140));
    EXPECT_EQ(ended, Vec2(100, 140));
}

TEST_F(ToolScriptCommandsTest, MisusesAreReported) {
    EXPECT_FALSE(run("aim target 0 0"));
    EXPECT_EQ(error, "aim: no finger is held");
    EXPECT_FALSE(run("release"));
    EXPECT_FALSE(run("hold nowhere"));
    // From here on a finger is held, so the next aim gets as far as its fractions and fails on the
    // x.
    ASSERT_TRUE(run("hold tool")) << error;
    EXPECT_FALSE(run("aim target x 0"));
    EXPECT_EQ(error, "bad fractions");
    EXPECT_FALSE(run("swipe tool 0.5 0"));
}

}  // namespace
