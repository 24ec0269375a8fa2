#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/event/event_dispatcher.h"
#include "engine/event/event_listener_touch_one_by_one.h"
#include "engine/event/touch.h"
#include "engine/scene/node.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Event;
using engine::EventListenerTouchOneByOne;
using engine::Node;
using engine::RefPtr;
using engine::Touch;

// Puts a space between words but none at either end; an empty list gives an empty string.
std::string join(const std::vector<std::string>& words) {
    std::string text;
    for (const std::string& word : words) text += (text.empty() ? "" : " ") + word;
    return text;
}

// Supplies listeners that record what they hear. Tests replace single handlers where they need
// more than logging, and the remaining handlers keep writing to the log.
class TouchDispatchTest : public testing_support::EngineTest {
protected:
    // A listener that writes "name:phase" for each call and claims when told to.
    EventListenerTouchOneByOne* makeListener(const std::string& name, bool claims, bool swallows) {
        EventListenerTouchOneByOne* listener = EventListenerTouchOneByOne::create();
        listener->setSwallowTouches(swallows);
        // Name and answer are copied into the handler, since the parameters are gone by the time a
        // touch arrives.
        listener->onTouchBegan = [this, name, claims](Touch*, Event*) {
            log_.push_back(name + ":began");
            return claims;
        };
        listener->onTouchMoved = [this, name](Touch*, Event*) { log_.push_back(name + ":moved"); };
        listener->onTouchEnded = [this, name](Touch*, Event*) { log_.push_back(name + ":ended"); };
        listener->onTouchCancelled = [this, name](Touch*, Event*) { log_.push_back(name + ":cancelled"); };
        return listener;
    }
    // By default the listener refuses the touch. Swallowing then has no effect, because only a
    // claimed touch can be swallowed, so every later listener is still offered it.
    EventListenerTouchOneByOne* listenOn(Node* node, const std::string& name, bool claims = false,
                                         bool swallows = true) {
        EventListenerTouchOneByOne* listener = makeListener(name, claims, swallows);
        dispatcher()->addEventListenerWithSceneGraphPriority(listener, node);
        return listener;
    }
    EventListenerTouchOneByOne* listenAt(int priority, const std::string& name, bool claims = false,
                                         bool swallows = true) {
        EventListenerTouchOneByOne* listener = makeListener(name, claims, swallows);
        dispatcher()->addEventListenerWithFixedPriority(listener, priority);
        return listener;
    }
    // Down, move and up (or cancel) at the window centre; returns what was logged.
    std::string gesture(bool cancel = false) {
        // Clearing first makes the result cover this gesture alone, so a test can run several in a
        // row without seeing earlier lines.
        log_.clear();
        touchDown(360, 640);
        touchMove(370, 650);
        if (cancel) {
            touchCancel(370, 650);
        } else {
            touchUp(370, 650);
        }
        return join(log_);
    }

    std::vector<std::string> log_;
};

// Order of offers

constexpr int kScene = -1;

// Nodes are created in list order, so a parent has to appear before its children.
struct NodeSetup {
    int parent;  ///< index of an earlier node, or kScene
    int z;
};

struct ListenerSetup {
    std::string name;
    // Zero cannot be used as a real fixed priority in these tables, because it selects
    // registration on a node instead.
    int fixedPriority;  ///< 0: scene graph, on `node`
    int node;           ///< index into the case's nodes, or kScene
};

// The node field is only a filler here: a non-zero priority means it is never read.
ListenerSetup fixed(const std::string& name, int priority) {
    return {name, priority, kScene};
}
ListenerSetup on(const std::string& name, int node) {
    return {name, 0, node};
}

struct OrderCase {
    std::string title;
    std::vector<NodeSetup> nodes;
    std::vector<ListenerSetup> listeners;  ///< in registration order
    // Listener names in the expected order, separated by single spaces as the join helper produces
    // them.
    std::string offered;
};

TEST_F(TouchDispatchTest, ListenersAreOfferedTheTouchInOneOrder) {
    // The last case combines the rules. Fixed priorities -4, -3 and -1 give popup, effect, list.
    // The scene graph follows from the topmost layer down, each child before its parent: cover
    // sits on layer 4, then ui on layer 3, menu on a child of layer 2 before buttons on layer 2
    // itself, view on a child of layer 1, and bg on layer 0.
    const std::vector<OrderCase> cases = {
        {"negative fixed priorities, lowest first",
         {},
         {fixed("m1", -1), fixed("m10", -10), fixed("m4", -4), fixed("m5", -5)},
         "m10 m5 m4 m1"},
        {"equal fixed priorities, most recently added first",
         {},
         {fixed("p1", -4), fixed("p2", -4), fixed("p3", -4)},
         "p3 p2 p1"},
        {"a later sibling first",
         {{kScene, 0}, {kScene, 0}},
         {on("earlier", 0), on("later", 1)},
         "later earlier"},
        {"a child over its parent, whatever the registration order",
         {{kScene, 0}, {0, 0}},
         {on("child", 1), on("parent", 0)},
         "child parent"},
        {"a negative z child under its parent",
         {{kScene, 0}, {0, -1}},
         {on("parent", 0), on("under", 1)},
         "parent under"},
        {"a higher z sibling first although added earlier",
         {{kScene, 5}, {kScene, 0}},
         {on("high", 0), on("low", 1)},
         "high low"},
        {"a later layer's children over an earlier layer's",
         {{kScene, 0}, {kScene, 0}, {0, 0}, {1, 0}},
         {on("layer1", 0), on("layer2", 1), on("menu1", 2), on("menu2", 3)},
         "menu2 layer2 menu1 layer1"},
        {"one node's listeners, most recently added first",
         {{kScene, 0}},
         {on("a1", 0), on("a2", 0)},
         "a2 a1"},
        {"negatives, then the scene graph, then positives",
         {{kScene, 0}},
         {fixed("pos5", 5), on("graph", 0), fixed("neg", -1), fixed("pos1", 1)},
         "neg graph pos1 pos5"},
        {"the scene itself last of the scene graph",
         {{kScene, 0}},
         {on("scene", kScene), on("node", 0)},
         "node scene"},
        {"the salon's stack",
         // bg, main, button, ui and effect layers; a screen view, menus and the loading cover.
         {{kScene, 0}, {kScene, 0}, {kScene, 0}, {kScene, 0}, {kScene, 0}, {1, 0}, {2, 0}, {4, 0}},
         {fixed("list", -1), on("view", 5), on("buttons", 2), on("menu", 6), on("ui", 3), on("cover", 7),
          fixed("effect", -3), fixed("popup", -4), on("bg", 0)},
         "popup effect list cover ui menu buttons view bg"},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.title);
        // Indices in the case refer to this list, so nodes are appended in exactly the order they
        // are described.
        std::vector<RefPtr<Node>> nodes;
        for (const NodeSetup& setup : c.nodes) {
            Node* node = Node::create();
            (setup.parent == kScene ? scene() : nodes[setup.parent].get())->addChild(node, setup.z);
            nodes.emplace_back(node);
        }
        // Registration follows the table order, which matters wherever the most recently added
        // listener is expected first.
        for (const ListenerSetup& setup : c.listeners) {
            if (setup.fixedPriority != 0) {
                listenAt(setup.fixedPriority, setup.name);
            } else {
                listenOn(setup.node == kScene ? scene() : nodes[setup.node].get(), setup.name);
            }
        }
        log_.clear();
        // A press alone is enough: these listeners all refuse it, so it passes through the whole
        // order and nobody waits for a release.
        touchDown(360, 640);
        std::vector<std::string> offered;
        // Keeps the part before the colon, turning "m10:began" into "m10".
        for (const std::string& line : log_) offered.push_back(line.substr(0, line.find(':')));
        EXPECT_EQ(join(offered), c.offered);
        // Listeners and nodes left behind would be offered the next case's touch and spoil its
        // expected order.
        dispatcher()->removeAllEventListeners();
        scene()->removeAllChildren();
    }
}

// Claiming and swallowing

struct Behaviour {
    std::string name;
    int priority;
    bool claims;
    bool swallows;
};

struct ClaimCase {
    std::string title;
    std::vector<Behaviour> listeners;
    // True ends the gesture with a cancel instead of a release.
    bool cancel;
    std::string transcript;
};

TEST_F(TouchDispatchTest, ClaimersAloneHearTheRestOfTheTouch) {
    // In the third case a and b claim without swallowing and c refuses. All three see the
    // beginning, but only a and b get the move and the end, and each phase reaches both of them
    // before the next phase starts.
    const std::vector<ClaimCase> cases = {
        {"a swallowing claimer stops later listeners",
         {{"a", -3, true, true}, {"b", -2, true, true}},
         false,
         "a:began a:moved a:ended"},
        {"a refused touch goes on to the next listener",
         {{"a", -3, false, true}, {"b", -2, true, true}, {"c", -1, true, true}},
         false,
         "a:began b:began b:moved b:ended"},
        {"claimers that do not swallow all get the moves and the end",
         {{"a", -3, true, false}, {"b", -2, true, false}, {"c", -1, false, false}},
         false,
         "a:began b:began c:began a:moved b:moved a:ended b:ended"},
        {"a swallowing claimer after a non-swallowing one ends the offers",
         {{"a", -3, true, false}, {"b", -2, true, true}, {"c", -1, true, true}},
         false,
         "a:began b:began a:moved b:moved a:ended b:ended"},
        {"a cancel goes to the claimer alone",
         {{"a", -3, false, true}, {"b", -2, true, true}, {"c", -1, false, true}},
         true,
         "a:began b:began b:moved b:cancelled"},
        {"nobody claims, nobody hears more",
         {{"a", -3, false, true}, {"b", -2, false, false}},
         false,
         "a:began b:began"},
    };
    for (const ClaimCase& c : cases) {
        SCOPED_TRACE(c.title);
        // Priorities within each case are distinct and ascending, so the listeners are offered the
        // touch in the order written.
        for (const Behaviour& b : c.listeners) listenAt(b.priority, b.name, b.claims, b.swallows);
        EXPECT_EQ(gesture(c.cancel), c.transcript);
        // Once the touch has ended or been cancelled, no claim may linger.
        EXPECT_FALSE(dispatcher()->hasClaimedTouch());
        dispatcher()->removeAllEventListeners();
    }
}

TEST_F(TouchDispatchTest, TheClaimersOfTheFingerDownAreListedWithTheirOwners) {
    RefPtr<Node> view = Node::create();
    RefPtr<Node> strip = Node::create();
    scene()->addChild(view.get());
    EventListenerTouchOneByOne* onView = listenOn(view.get(), "view", true, true);
    EventListenerTouchOneByOne* owned = listenAt(-2, "strip", true, false);
    owned->setOwner(strip.get());
    EventListenerTouchOneByOne* unowned = listenAt(-3, "unowned", true, false);
    listenAt(-1, "refuses", false, false);
    EXPECT_EQ(onView->getOwner(), view.get());
    EXPECT_EQ(unowned->getOwner(), nullptr);
    touchDown(1, 1);
    const auto& claimers = dispatcher()->getTouchClaimers();
    ASSERT_EQ(claimers.size(), 3u);
    EXPECT_EQ(claimers[0].get(), unowned);
    EXPECT_EQ(claimers[1]->getOwner(), strip.get());
    EXPECT_EQ(claimers[2].get(), onView);
    touchUp(1, 1);
    EXPECT_TRUE(dispatcher()->getTouchClaimers().empty());
}

// The second press arrives before the first is released. The claimer is told of the cancel before
// it is offered the new touch, and the later listener never appears because both presses were
// swallowed.
TEST_F(TouchDispatchTest, ANewTouchCancelsTheUnfinishedOneForItsClaimer) {
    listenAt(-2, "claimer", true, true);
    listenAt(-1, "later", true, true);
    touchDown(1, 1);
    touchDown(2, 2);
    touchMove(3, 3);
    touchUp(3, 3);
    // Moves and ends with no finger down reach nobody.
    touchMove(4, 4);
    touchUp(4, 4);
    EXPECT_EQ(join(log_), "claimer:began claimer:cancelled claimer:began claimer:moved claimer:ended");
}

TEST_F(TouchDispatchTest, TheTouchCarriesWindowLocations) {
    std::vector<engine::Vec2> seen;
    EventListenerTouchOneByOne* listener = listenAt(-1, "l", true);
    // The replacement must return true itself, since the claim flag given to the helper applied
    // only to the handler it replaces. Without the claim no move would be delivered.
    listener->onTouchBegan = [&](Touch* touch, Event*) {
        seen.push_back(touch->getLocation());
        return true;
    };
    listener->onTouchMoved = [&](Touch* touch, Event*) {
        seen.push_back(touch->getLocation());
        seen.push_back(touch->getPreviousLocation());
        seen.push_back(touch->getStartLocation());
    };
    touchDown(10, 20);
    touchMove(30, 50);
    // One location comes from the press and three from the move: current, previous and start.
    // After a single move the previous and start locations are both the press point.
    EXPECT_EQ(seen, (std::vector<engine::Vec2>{{10, 20}, {30, 50}, {10, 20}, {10, 20}}));
}

TEST_F(TouchDispatchTest, PausedDetachedAndDisabledListenersAreSkipped) {
    // The test holds references of its own, which the detached node needs because no parent owns
    // it at first.
    RefPtr<Node> running = Node::create();
    RefPtr<Node> paused = Node::create();
    RefPtr<Node> detached = Node::create();
    RefPtr<Node> hidden = Node::create();
    scene()->addChild(running.get());
    scene()->addChild(paused.get());
    scene()->addChild(hidden.get());
    // All of these claim without swallowing, so each eligible one is heard and any missing name
    // means it was skipped.
    listenOn(running.get(), "running", true, false);
    listenOn(paused.get(), "paused", true, false);
    listenOn(detached.get(), "detached", true, false);
    // Visibility is the handlers' business, not the dispatcher's.
    listenOn(hidden.get(), "hidden", true, false);
    hidden->setVisible(false);
    EventListenerTouchOneByOne* disabled = listenAt(-1, "disabled", true, false);
    disabled->setEnabled(false);
    paused->pause();
    // The hidden node was added after the running one, so it goes first in every phase.
    EXPECT_EQ(gesture(), "hidden:began running:began hidden:moved running:moved hidden:ended running:ended");

    paused->resume();
    scene()->addChild(detached.get());
    disabled->setEnabled(true);
    log_.clear();
    touchDown(0, 0);
    // Once eligible again, the fixed listener at -1 leads. The detached node joined the scene last
    // and so comes first among the nodes, followed by the others from latest to earliest added.
    EXPECT_EQ(join(log_), "disabled:began detached:began hidden:began paused:began running:began");
}

TEST_F(TouchDispatchTest, AListenerAddedDuringDispatchWaitsForTheNextTouch) {
    Node* node = Node::create();
    scene()->addChild(node);
    bool added = false;
    EventListenerTouchOneByOne* first = listenAt(-1, "first", true, false);
    first->onTouchBegan = [&](Touch*, Event*) {
        log_.push_back("first:began");
        // Both new listeners must be added only once, or the second gesture would register them
        // again.
        if (!added) {
            added = true;
            // Its priority of -10 would place it ahead of the running listener, yet it still has
            // to wait until the next touch.
            listenAt(-10, "early", true, false);
            listenOn(node, "graph", true, false);
        }
        return true;
    };
    EXPECT_EQ(gesture(), "first:began first:moved first:ended");
    // The new listeners now take their normal places: -10, then -1, then the scene graph.
    EXPECT_EQ(gesture(),
              "early:began first:began graph:began early:moved first:moved graph:moved early:ended "
              "first:ended graph:ended");
}

TEST_F(TouchDispatchTest, AListenerRemovedDuringDispatchHearsNothingMore) {
    // Registered in reverse, but the priorities decide: remover at -3, claimer at -2, later at -1.
    EventListenerTouchOneByOne* later = listenAt(-1, "later", true, false);
    EventListenerTouchOneByOne* claimer = listenAt(-2, "claimer", true, false);
    EventListenerTouchOneByOne* remover = listenAt(-3, "remover", true, false);
    remover->onTouchBegan = [&](Touch*, Event*) {
        log_.push_back("remover:began");
        // The target has not been offered this touch yet, so it never logs anything.
        dispatcher()->removeEventListener(later);
        return true;
    };
    remover->onTouchMoved = [&](Touch*, Event*) {
        log_.push_back("remover:moved");
        // This target has already claimed the touch, but it is removed before its turn for the
        // move and hears neither the move nor the end.
        dispatcher()->removeEventListener(claimer);
    };
    EXPECT_EQ(gesture(), "remover:began claimer:began remover:moved remover:ended");
}

// The tree changing under the dispatcher

class LayerClearing : public TouchDispatchTest {
protected:
    void SetUp() override {
        // The base setup has to run first, because the lines below use the scene.
        TouchDispatchTest::SetUp();
        layer_ = Node::create();
        layer_->setName("layer");
        scene()->addChild(layer_);
        for (const char* name : {"a", "b", "c"}) {
            Node* child = Node::create();
            child->setName(name);
            layer_->addChild(child);
            // These are plain pointers that own nothing. Once the layer is cleared they must not
            // be used again.
            children_.push_back(child);
        }
        // Claims and swallows, but as the parent it is offered the touch only after its children.
        listenOn(layer_, "layer", true, true);
    }
    // Gives the child a listener that clears its layer from `phase` and then reads its own node.
    void clearFrom(Node* child, Event::TouchPhase phase, bool swallows) {
        EventListenerTouchOneByOne* listener = listenOn(child, child->getName(), true, swallows);
        // The lambda copies the child pointer, so it stays usable after this function returns and
        // while the stored handlers call it.
        auto clear = [this, child](const std::string& what) {
            log_.push_back(child->getName() + ":" + what);
            layer_->removeAllChildren();
            // The node is gone from the tree but alive through its own handler.
            log_.push_back(child->getName() + ":" + (child->isRunning() ? "running" : "removed"));
        };
        if (phase == Event::TouchPhase::Began) {
            // Replaces the default handler, so it must return true to claim the touch as the
            // helper's version would have done.
            listener->onTouchBegan = [clear](Touch*, Event*) {
                clear("began");
                return true;
            };
        } else {
            // The default began handler stays in place and claims the touch; otherwise the end
            // would never arrive here.
            listener->onTouchEnded = [clear](Touch*, Event*) { clear("ended"); };
        }
    }

    Node* layer_ = nullptr;
    std::vector<Node*> children_;
};

TEST_F(LayerClearing, ClearingTheLayerInBeganSkipsTheRemovedSiblings) {
    listenOn(children_[0], "a", true, true);
    clearFrom(children_[1], Event::TouchPhase::Began, true);
    listenOn(children_[2], "c", false, true);
    settle();  // the tree holds the only references, so the children die when cleared
    // The last child goes first and refuses. The middle child clears the layer and claims, and
    // after that neither it nor the first child hears anything. The layer is not offered this
    // touch, because the middle child swallows it.
    EXPECT_EQ(gesture(), "c:began b:began b:removed");
    EXPECT_EQ(layer_->getChildrenCount(), 0u);
    // With the children gone, the layer's listener is the only one left and gets the full gesture.
    EXPECT_EQ(gesture(), "layer:began layer:moved layer:ended");
}

TEST_F(LayerClearing, ClearingTheLayerInEndedSkipsTheOtherClaimers) {
    listenOn(children_[0], "a", true, false);
    listenOn(children_[1], "b", true, false);
    clearFrom(children_[2], Event::TouchPhase::Ended, false);
    settle();
    // Nobody swallows before the layer, so all four claim. When the first of them clears the layer
    // at the end, the two other children are skipped, but the layer still hears its end.
    EXPECT_EQ(gesture(),
              "c:began b:began a:began layer:began c:moved b:moved a:moved layer:moved c:ended c:removed "
              "layer:ended");
    EXPECT_EQ(gesture(), "layer:began layer:moved layer:ended");
}

}  // namespace
