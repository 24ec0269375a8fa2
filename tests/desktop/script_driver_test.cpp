#include "desktop/script_driver.h"

#include <gtest/gtest.h>

#include <sstream>

#include "desktop/node_path.h"
#include "desktop/scene_dump.h"
#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/app/published_values.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/event/touch.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"

namespace {

using engine::Director;
using engine::Node;
using engine::Vec2;

// A scene with a 100 x 100 button at (200, 300) that records the touch phases it gets.
class ScriptDriverTest : public ::testing::Test {
protected:
    void SetUp() override {
        Director* director = Director::getInstance();
        director->reset();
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
        auto* twin = Node::create();
        twin->setName("button");
        twin->setTag(8);
        twin->setVisible(false);
        panel->addChild(twin);

        auto* listener = engine::EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(true);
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
        engine::PublishedValues::getInstance().clear();
    }
    void TearDown() override {
        Director::getInstance()->reset();
        Director::getInstance()->setOpenGLView(nullptr);
    }

    int run(const std::string& script) {
        errors.str("");
        return driver.run(script, "test.script", errors);
    }

    desktop::ScriptDriver driver;
    std::ostringstream errors;
    engine::Scene* scene = nullptr;
    Node* panel = nullptr;
    Node* button = nullptr;
    std::string phases;
    Vec2 last;
};

TEST_F(ScriptDriverTest, PathsFindNestedNodesByNameAndTag) {
    std::string error;
    EXPECT_EQ(desktop::findNodeByPath(scene, "panel/button"), button);
    EXPECT_EQ(desktop::findNodeByPath(scene, "button#8")->getTag(), 8);
    EXPECT_EQ(desktop::findNodeByPath(scene, "#7"), button);
    EXPECT_EQ(desktop::findNodeByPath(scene, "panel/nothing", &error), nullptr);
    EXPECT_EQ(error, "no node \"panel/nothing\"");
    EXPECT_EQ(desktop::findNodeByPath(scene, "button#x", &error), nullptr);
    EXPECT_EQ(desktop::findNodeByPath(scene, "", &error), nullptr);
}

TEST_F(ScriptDriverTest, TapAndDragReachTheSceneListeners) {
    EXPECT_EQ(run("tap panel/button\n"), 0) << errors.str();
    EXPECT_EQ(phases, "be");
    phases.clear();
    EXPECT_EQ(run("drag button#7 400 500 0.1\n"), 0) << errors.str();
    EXPECT_EQ(phases, "bmmmmmme");
    EXPECT_EQ(last, Vec2(400, 500));
    phases.clear();
    EXPECT_EQ(run("tap-at 10 10\ndown 250 350\nmove 260 360\nup 270 370\n"), 0);
    EXPECT_EQ(phases, "bme");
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
        {"expect-screen 2", "test.script:1: screen is \"\", not 2"},
        {"wait soon", "test.script:1: bad duration"},
        {"wait 3600.5", "test.script:1: bad duration"},
        {"wait 1e300", "test.script:1: bad duration"},
        {"drag panel/button 1 1 1e17", "test.script:1: bad duration"},
        {"fly away", "test.script:1: unknown command \"fly\""},
        {"key home", "test.script:1: unknown key \"home\""},
        {"shot x.png", "test.script:1: nothing to take a picture of (no renderer)"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.script), 1) << c.script;
        EXPECT_EQ(errors.str(), std::string(c.error) + "\n") << c.script;
    }
}

TEST_F(ScriptDriverTest, ExpectationsPassAndQuitStopsTheScript) {
    engine::PublishedValues::getInstance().set("screen", 5);
    EXPECT_EQ(run("expect-visible panel/button  # trailing comment\nexpect-hidden button#8\n"
                  "expect-missing ghost\nexpect-screen 5\nwait 0.5\nquit\nfly away\n"),
              0)
        << errors.str();
    EXPECT_TRUE(driver.quitRequested());
    EXPECT_NEAR(Director::getInstance()->getTotalTime(), 0.5, 1e-9);
}

TEST_F(ScriptDriverTest, DumpListsTheTreeAndPublishedValues) {
    engine::PublishedValues::getInstance().set("screen", 3);
    const std::string json = desktop::dumpSceneJson(scene);
    EXPECT_NE(json.find("\"screen\": \"3\""), std::string::npos);
    EXPECT_NE(json.find("\"name\": \"button\""), std::string::npos);
    EXPECT_NE(json.find("\"tag\": 8"), std::string::npos);
    EXPECT_NE(json.find("\"kind\": \"scene\""), std::string::npos);
    EXPECT_EQ(desktop::nodeKindName(engine::Sprite::create()), "sprite");
}

}  // namespace
