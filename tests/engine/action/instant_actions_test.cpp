/*
 * Checks the actions that take no time: they wait for the next frame, do their work in it and are
 * then gone from the node. A table drives the visibility and placement actions, both as created
 * and as clones, while separate tests count the calls made by callback actions.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/action/call_func.h"
#include "engine/action/hide.h"
#include "engine/action/place.h"
#include "engine/action/show.h"
#include "engine/action/toggle_visibility.h"
#include "tests/engine/action/action_fixture.h"
#include "tests/support/log_capture.h"

namespace engine {
namespace {

using action_testing::ActionFixture;

class InstantActions : public ActionFixture {};

TEST_F(InstantActions, EachDoesItsOneThingInTheFirstFrame) {
    struct Case {
        const char* name;
        // The starting visibility is the opposite of the expected one wherever the action should
        // change it, so an action that did nothing would fail.
        bool visibleBefore;
        std::function<Action*()> make;
        bool visibleAfter;
        // An empty value means the origin, where a new node stands, so the visibility actions are
        // also shown not to move it.
        Vec2 positionAfter;
    };
    const std::vector<Case> cases = {
        {"Show", false, [] { return Show::create(); }, true, {}},
        {"Hide", true, [] { return Hide::create(); }, false, {}},
        {"ToggleVisibility from shown", true, [] { return ToggleVisibility::create(); }, false, {}},
        {"ToggleVisibility from hidden", false, [] { return ToggleVisibility::create(); }, true, {}},
        {"Place",
         true,
         [] {
             return Place::create({12, -7});
         },
         true,
         {12, -7}},
    };
    for (const Case& c : cases) {
        for (bool cloned : {false, true}) {
            // Original and clone each get a fresh node, as the first run has already changed the
            // state being checked.
            startScene();
            Node* node = addNode();
            node->setVisible(c.visibleBefore);
            Action* action = c.make();
            node->runAction(cloned ? action->clone() : action);
            EXPECT_EQ(node->isVisible(), c.visibleBefore) << c.name << ": nothing happens before the frame";
            frames(1);
            EXPECT_EQ(node->isVisible(), c.visibleAfter) << c.name << (cloned ? " (clone)" : "");
            EXPECT_EQ(node->getPosition(), c.positionAfter) << c.name << (cloned ? " (clone)" : "");
            EXPECT_EQ(node->getNumberOfRunningActions(), 0u) << c.name;
        }
    }
}

TEST_F(InstantActions, CallFuncCallsOnceAndItsCloneCallsTheSameFunction) {
    Node* node = addNode();
    int calls = 0;
    CallFunc* call = CallFunc::create([&calls] { ++calls; });
    node->runAction(call);
    node->runAction(call->clone());
    // Three frames leave room for a repeated call to show: one call from the original and one from
    // the clone make 2.
    frames(3);
    EXPECT_EQ(calls, 2);
}

TEST_F(InstantActions, CallFuncWithoutAFunctionIsLoggedAndDoesNothing) {
    // The capture starts before the action is created, so a message logged at creation or in the
    // frame is caught.
    testing_support::LogCapture log;
    Node* node = addNode();
    node->runAction(CallFunc::create(nullptr));
    frames(1);
    EXPECT_TRUE(log.containsAll({"ACTION", "empty callback"}));
    EXPECT_EQ(node->getNumberOfRunningActions(), 0u);
}

}  // namespace
}  // namespace engine
