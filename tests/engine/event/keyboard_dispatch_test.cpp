#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/event_listener_keyboard.h"
#include "engine/event/layer.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Event;
using engine::EventListenerKeyboard;
using engine::KeyCode;
using engine::Node;

class KeyboardDispatchTest : public testing_support::EngineTest {
protected:
    // A listener writing "name:down:code" and "name:up:code".
    EventListenerKeyboard* makeListener(const std::string& name) {
        EventListenerKeyboard* listener = EventListenerKeyboard::create();
        // The name is captured by value because the handler runs long after this function has
        // returned. The captured fixture pointer ties the listener to the lifetime of the test.
        listener->onKeyPressed = [this, name](KeyCode key, Event*) {
            log_.push_back(name + ":down:" + std::to_string(static_cast<int>(key)));
        };
        listener->onKeyReleased = [this, name](KeyCode key, Event*) {
            log_.push_back(name + ":up:" + std::to_string(static_cast<int>(key)));
        };
        return listener;
    }
    EventListenerKeyboard* listenOn(Node* node, const std::string& name) {
        EventListenerKeyboard* listener = makeListener(name);
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }

    std::vector<std::string> log_;
};

TEST_F(KeyboardDispatchTest, TheBackKeyIsCodeSix) {
    EXPECT_EQ(static_cast<int>(KeyCode::Back), 6);
}

TEST_F(KeyboardDispatchTest, EveryListenerHearsEveryKey) {
    // The background and main layers both handle the back key; neither can swallow it.
    engine::Layer* background = engine::Layer::create();
    engine::Layer* main = engine::Layer::create();
    scene()->addChild(background);
    scene()->addChild(main);
    listenOn(background, "bg");
    listenOn(main, "main");
    EventListenerKeyboard* fixedListener = makeListener("fixed");
    dispatcher()->addEventListenerWithFixedPriority(fixedListener, 1);

    // The later sibling hears the key first, then the earlier one, and the listener with positive
    // fixed priority comes after the whole scene graph. The press reaches all three before the
    // release is sent.
    keyDown(KeyCode::Back);
    keyUp(KeyCode::Back);
    EXPECT_EQ(log_, (std::vector<std::string>{"main:down:6", "bg:down:6", "fixed:down:6", "main:up:6",
                                              "bg:up:6", "fixed:up:6"}));
}

TEST_F(KeyboardDispatchTest, AListenerThatStopsTheKeyKeepsItFromTheListenersAfterIt) {
    // The grown-up check hears the back key before the layers and keeps it from opening the exit dialog.
    engine::Layer* main = engine::Layer::create();
    scene()->addChild(main);
    listenOn(main, "main");
    EventListenerKeyboard* check = makeListener("check");
    check->onKeyReleased = [&](KeyCode, Event* event) {
        log_.push_back("check:up");
        event->stopPropagation();
    };
    dispatcher()->addEventListenerWithFixedPriority(check, -1);

    keyDown(KeyCode::Back);
    keyUp(KeyCode::Back);
    EXPECT_EQ(log_, (std::vector<std::string>{"check:down:6", "main:down:6", "check:up"}));
}

TEST_F(KeyboardDispatchTest, ListenersOfPausedOrAbsentNodesAndDisabledOnesHearNothing) {
    Node* paused = Node::create();
    Node* absent = Node::create();
    Node* running = Node::create();
    scene()->addChild(paused);
    scene()->addChild(running);
    // This node never joins the scene, so the test holds its own reference to keep it alive while
    // its listener is registered.
    engine::RefPtr<Node> keepAbsent = absent;
    listenOn(paused, "paused");
    listenOn(absent, "absent");
    listenOn(running, "running");
    listenOn(running, "disabled")->setEnabled(false);
    paused->pause();
    keyUp(KeyCode::Back);
    EXPECT_EQ(log_, (std::vector<std::string>{"running:up:6"}));
}

TEST_F(KeyboardDispatchTest, AListenerAddedDuringAKeyWaitsForTheNextKey) {
    Node* node = Node::create();
    scene()->addChild(node);
    EventListenerKeyboard* first = listenOn(node, "first");
    // Replaces the logging handler from the helper, so this listener writes a bare name without
    // phase or code.
    first->onKeyReleased = [&](KeyCode, Event*) {
        log_.push_back("first");
        // The size check adds the second listener during the first key only. Without it each
        // further key would add another one.
        if (log_.size() == 1) listenOn(node, "late");
    };
    keyUp(KeyCode::Back);
    EXPECT_EQ(log_, (std::vector<std::string>{"first"}));
    keyUp(KeyCode::Back);
    // Both listeners sit on the same node, where the most recently added goes first, so the
    // newcomer now precedes the one that added it.
    EXPECT_EQ(log_, (std::vector<std::string>{"first", "late:up:6", "first"}));
}

TEST_F(KeyboardDispatchTest, AHandlerMayRemoveItsOwnNode) {
    // The exit dialog closes itself on the back key; the listener below it still hears the key.
    Node* below = Node::create();
    Node* dialog = Node::create();
    scene()->addChild(below);
    scene()->addChild(dialog);
    listenOn(below, "below");
    EventListenerKeyboard* closer = listenOn(dialog, "dialog");
    // The handler still reads the node after taking it out of the scene, so the node has to stay
    // alive until its own handler returns.
    closer->onKeyReleased = [&](KeyCode, Event*) {
        dialog->removeFromParent();
        log_.push_back(dialog->isRunning() ? "dialog:running" : "dialog:closed");
    };
    settle();
    keyUp(KeyCode::Back);
    EXPECT_EQ(log_, (std::vector<std::string>{"dialog:closed", "below:up:6"}));
    // Only the lower node is left, which shows that the removal really took effect during the key.
    EXPECT_EQ(scene()->getChildrenCount(), 1u);
}

}  // namespace
