/*
 * Exercises the tree of nodes: sibling order, lookups, drawing order, refused and removed
 * children, and the passing down of opacity. Small helpers build named nodes and flatten a child
 * list or a drawing walk into one string of names, so an expected order can be read as text. The
 * opacity tests end in a real visit() through a renderer that draws nothing, with a node at the
 * bottom that records the opacity handed to it. Refused additions are checked both in the tree and
 * in the captured log.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "tests/support/engine_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using engine::Node;

Node* named(const std::string& name, int tag = -1) {
    Node* node = Node::create();
    node->setName(name);
    node->setTag(tag);
    return node;
}

// Joins the names with single spaces, so an order is compared as one string and a mismatch shows
// the whole sequence. An empty list gives an empty string.
std::string names(const std::vector<Node*>& nodes) {
    std::string text;
    for (const Node* node : nodes) text += (text.empty() ? "" : " ") + node->getName();
    return text;
}

// Returning true from the visitor keeps the walk going; the list is therefore the full drawing
// order of the subtree, root included.
std::string drawOrder(Node* root) {
    std::vector<Node*> visited;
    root->walkDrawOrder([&](Node* node) {
        visited.push_back(node);
        return true;
    });
    return names(visited);
}

class NodeTreeTest : public testing_support::EngineTest {};

TEST_F(NodeTreeTest, ChildrenAreOrderedByZThenArrival) {
    Node* parent = named("parent");
    parent->addChild(named("a"), 0);
    parent->addChild(named("b"), 2);
    parent->addChild(named("c"), -1);
    parent->addChild(named("d"), 0);
    parent->addChild(named("e"), 2);
    parent->addChild(named("f"));
    // "f" was added without a z and lands after "a" and "d", so the default z is 0 and equal
    // values keep their order of arrival.
    EXPECT_EQ(names(parent->getChildren()), "c a d f b e");
}

TEST_F(NodeTreeTest, AZChangeMovesTheChildLastAmongItsNewPeers) {
    Node* parent = named("parent");
    Node* a = named("a");
    Node* b = named("b");
    parent->addChild(a, 1);
    parent->addChild(b, 1);
    parent->addChild(named("c"), 0);
    parent->addChild(named("d"), 0);
    EXPECT_EQ(names(parent->getChildren()), "c d a b");

    // Raised to 100 and dropped back to 0, as a dragged trophy is: it ends after the children already at 0.
    a->setLocalZOrder(100);
    // Only the moved child changes place. "a" leaves the peers at 1 for the end of the list, and
    // on its return to 0 it queues behind "c" and "d" instead of going back to where it arrived.
    EXPECT_EQ(names(parent->getChildren()), "c d b a");
    a->setLocalZOrder(0);
    EXPECT_EQ(names(parent->getChildren()), "c d a b");

    // Setting the z it already has changes nothing, not even its place among its peers.
    b->setLocalZOrder(1);
    a->setLocalZOrder(0);
    EXPECT_EQ(names(parent->getChildren()), "c d a b");
}

TEST_F(NodeTreeTest, LookupsReturnTheFirstMatchInChildOrder) {
    Node* parent = named("parent");
    Node* late = named("toushi", 7);
    Node* early = named("toushi", 7);
    parent->addChild(late, 5);
    parent->addChild(early, 0);
    parent->addChild(named("toushi", 7), 0);
    // Child order is z order, so the one at z 0 comes first although it came second.
    EXPECT_EQ(parent->getChildByName("toushi"), early);
    EXPECT_EQ(parent->getChildByTag(7), early);
    EXPECT_EQ(parent->getChildByName("missing"), nullptr);
    EXPECT_EQ(parent->getChildByTag(8), nullptr);

    // Lookups see direct children only.
    early->addChild(named("deep", 9));
    EXPECT_EQ(parent->getChildByName("deep"), nullptr);
    EXPECT_EQ(parent->getChildByTag(9), nullptr);

    // Takes away a single match, the first in child order. Two nodes of that name remain, at z 0
    // and z 5, and the one at z 0 now heads the list.
    parent->removeChildByName("toushi");
    EXPECT_EQ(parent->getChildByName("toushi"), parent->getChildren()[0]);
    EXPECT_NE(parent->getChildByName("toushi"), early);
}

TEST_F(NodeTreeTest, NegativeZIsDrawnBeforeItsParent) {
    Node* root = named("root");
    Node* card = named("card");
    root->addChild(card);
    root->addChild(named("over"), 1);
    card->addChild(named("badge"), 0);
    card->addChild(named("shadow"), -1);
    card->addChild(named("glow"), -10);
    card->addChild(named("frame"), 3);
    // The children of "card" with a z below 0 come before it, lowest first, and those at 0 or
    // above come after it. The whole subtree of "card" is finished before its sibling "over"
    // starts, so a negative z reaches behind the node's own parent but not behind "root".
    EXPECT_EQ(drawOrder(root), "root glow shadow card badge frame over");
}

TEST_F(NodeTreeTest, WalkingStopsWhenTheVisitorSaysSo) {
    Node* root = named("root");
    root->addChild(named("a"));
    root->addChild(named("b"));
    std::vector<std::string> seen;
    // The false from the visitor ends the whole walk, not just the current branch, and comes back
    // as the result of walkDrawOrder(). "b" is therefore not reached.
    EXPECT_FALSE(root->walkDrawOrder([&](Node* node) {
        seen.push_back(node->getName());
        return node->getName() != "a";
    }));
    EXPECT_EQ(seen, (std::vector<std::string>{"root", "a"}));
}

TEST_F(NodeTreeTest, AChildWithAParentIsNotAddedTwice) {
    testing_support::LogCapture log;
    Node* first = named("first");
    Node* second = named("second");
    Node* child = named("drop_view");
    first->addChild(child);
    // The second parent is refused and the first keeps the child; moving a node needs a removal
    // first. The refusal is not fatal, it only leaves a log line that names the child.
    second->addChild(child);
    EXPECT_EQ(child->getParent(), first);
    EXPECT_EQ(second->getChildrenCount(), 0u);
    EXPECT_TRUE(log.containsAll({"NODE", "drop_view"}));
}

TEST_F(NodeTreeTest, ANodeIsNotAddedBelowItself) {
    testing_support::LogCapture log;
    Node* root = named("root");
    Node* child = named("child");
    root->addChild(child);
    root->addChild(root);
    // This would close a loop, with root and child each being the other's parent, and a walk down
    // the tree would not end. The check has to look up the whole ancestor chain, since comparing
    // the node with its new parent catches only the previous line.
    child->addChild(root);
    EXPECT_EQ(root->getParent(), nullptr);
    EXPECT_EQ(names(root->getChildren()), "child");
    EXPECT_EQ(child->getChildrenCount(), 0u);
    EXPECT_EQ(drawOrder(root), "root child");
    EXPECT_TRUE(log.containsAll({"NODE", "\"root\""}));
    // One problem for each of the two refused additions; the valid one before them logs nothing.
    EXPECT_EQ(log.problemCount(), 2);
}

TEST_F(NodeTreeTest, RemovingAChildLeavesItsSiblingsInOrder) {
    Node* parent = named("parent");
    Node* b = named("b");
    parent->addChild(named("a"));
    parent->addChild(b);
    parent->addChild(named("c"));
    parent->removeChild(b);
    EXPECT_EQ(names(parent->getChildren()), "a c");
    EXPECT_EQ(b->getParent(), nullptr);
    parent->removeAllChildren();
    EXPECT_EQ(parent->getChildrenCount(), 0u);
}

// Opacity

TEST_F(NodeTreeTest, OpacityIsStoredExactly) {
    // The game keeps state in opacity: 0 gone, 1 waiting, 2 and 254 single steps, 255 done.
    for (const int value : {0, 1, 2, 253, 254, 255}) {
        Node* node = Node::create();
        node->setOpacity(static_cast<std::uint8_t>(value));
        EXPECT_EQ(node->getOpacity(), value);
        // Without a parent there is nothing to multiply by, so the displayed opacity equals the
        // own one even at the ends of the range.
        EXPECT_EQ(node->getDisplayedOpacity(), value);
    }
}

// A renderer that draws nothing, so that visit() can be walked without a window.
class NullRenderer final : public engine::Renderer {
public:
    // The overrides exist because the base class demands them; the empty size and the null picture
    // are enough as long as a test draws only nodes that ask for neither.
    engine::Size getOutputSize() const override { return {}; }
    void beginFrame(engine::Color4B) override {}
    void endFrame() override {}
    void drawTriangles(engine::Texture*, const engine::Vertex*, int, const int*, int,
                       engine::BlendMode) override {}
    void pushClipRect(const engine::Rect&) override {}
    void popClipRect() override {}
    void pushTarget(engine::Texture*, bool, engine::Color4B) override {}
    void popTarget() override {}
    engine::RefPtr<engine::Image> readPixels() override { return nullptr; }
};

// A node that remembers the opacity it was last drawn with.
class DrawnOpacity final : public Node {
public:
    static DrawnOpacity* create() { return engine::createAutoreleased<DrawnOpacity>(); }
    DrawnOpacity() = default;
    void draw(engine::Renderer&, const engine::DrawState& state) override { drawn = state.opacity; }
    // Lies outside 0 to 255, so a node that was not drawn at all cannot pass for one drawn at some
    // opacity.
    int drawn = -1;
};

struct OpacityChain {
    std::uint8_t grandparent, parent, own;
    int displayed;
};

TEST_F(NodeTreeTest, DisplayedOpacityMultipliesDownAndIsWhatIsDrawn) {
    // The product is scaled back by 255 at each step and rounded to the nearest: 128 * 128 / 255
    // is 64.25 and gives 64, while 2 * 254 / 255 is 1.99 and gives 2, where cutting off would give
    // 1. With 128, 128 and 1 the result is 0.25, hence 0.
    const std::vector<OpacityChain> chains = {
        {255, 255, 255, 255}, {255, 255, 1, 1}, {255, 1, 255, 1},     {0, 255, 255, 0},
        {255, 128, 128, 64},  {128, 128, 1, 0}, {254, 254, 254, 252}, {255, 2, 254, 2},
        {100, 255, 200, 78},  {255, 255, 0, 0},
    };
    NullRenderer renderer;
    for (const OpacityChain& c : chains) {
        SCOPED_TRACE(std::to_string(c.grandparent) + " " + std::to_string(c.parent) + " " +
                     std::to_string(c.own));
        Node* grandparent = Node::create();
        Node* parent = Node::create();
        DrawnOpacity* node = DrawnOpacity::create();
        grandparent->addChild(parent);
        parent->addChild(node);
        grandparent->setOpacity(c.grandparent);
        parent->setOpacity(c.parent);
        node->setOpacity(c.own);

        // The visit starts at the top so that the opacity gathers on the way down through the draw
        // state. Rows that end in 0 expect a recorded 0 and not -1, so a fully transparent node
        // still has its draw() called.
        grandparent->visit(renderer, engine::DrawState{});
        EXPECT_EQ(node->getDisplayedOpacity(), c.displayed);
        EXPECT_EQ(node->drawn, c.displayed);
        EXPECT_EQ(node->getOpacity(), c.own);  // hit tests read the own value
    }
}

}  // namespace
