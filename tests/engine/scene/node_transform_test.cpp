/*
 * Checks how a node's position, anchor, size, scale, rotation and skew become a transform, a
 * bounding box and point conversions. A table of hand-worked placements is turned into single
 * nodes by place() and compared through the near() helpers, which accept small float errors. A
 * second fixture links three nodes into a chain below the scene. Its tests check the conversions
 * against each other, against the single transforms applied one after another, and again after an
 * ancestor has changed.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"
#include "tests/support/engine_fixture.h"

namespace {

using engine::Node;
using engine::Rect;
using engine::RefPtr;
using engine::Size;
using engine::Vec2;

constexpr float kTolerance = 1e-3f;

// Returning an AssertionResult instead of a bool makes a failed EXPECT_TRUE print both points. The
// tolerance is absolute and taken per axis: (10.0005, 20) passes for (10, 20), while (10.002, 20)
// does not.
testing::AssertionResult near(Vec2 actual, Vec2 expected) {
    if (std::fabs(actual.x - expected.x) <= kTolerance && std::fabs(actual.y - expected.y) <= kTolerance) {
        return testing::AssertionSuccess();
    }
    return testing::AssertionFailure()
           << "(" << actual.x << ", " << actual.y << ") is not (" << expected.x << ", " << expected.y << ")";
}

// Compares origin and size, not the area covered, so a box given as (250, 275, -100, 50) fails
// against (150, 275, 100, 50) although both span the same area.
testing::AssertionResult near(const Rect& actual, const Rect& expected) {
    const float a[4] = {actual.origin.x, actual.origin.y, actual.size.width, actual.size.height};
    const float e[4] = {expected.origin.x, expected.origin.y, expected.size.width, expected.size.height};
    for (int i = 0; i < 4; ++i) {
        if (std::fabs(a[i] - e[i]) > kTolerance) {
            return testing::AssertionFailure()
                   << "(" << a[0] << ", " << a[1] << ", " << a[2] << ", " << a[3] << ") is not (" << e[0]
                   << ", " << e[1] << ", " << e[2] << ", " << e[3] << ")";
        }
    }
    return testing::AssertionSuccess();
}

// The table fills this by position, so the field order is part of the table: a row ending in 2, 1,
// 90, 90, 45, 0 means scale (2, 1), rotation (90, 90) and skew (45, 0). Values left off the end of
// a row fall back to scale 1 and angle 0, which have no effect.
struct Placement {
    Vec2 position;
    Vec2 anchor;
    Size size;
    float scaleX = 1, scaleY = 1;
    float rotationX = 0, rotationY = 0;  ///< clockwise degrees of the Y and X axes
    float skewX = 0, skewY = 0;
};

// Rotation goes in through the two per-axis setters so that a row can turn one axis alone; equal
// values turn the node as a whole. The node comes back without a parent, kept alive by the
// returned RefPtr.
RefPtr<Node> place(const Placement& p) {
    RefPtr<Node> node = Node::create();
    node->setPosition(p.position);
    node->setAnchorPoint(p.anchor);
    node->setContentSize(p.size);
    node->setScaleX(p.scaleX);
    node->setScaleY(p.scaleY);
    node->setRotationSkewX(p.rotationX);
    node->setRotationSkewY(p.rotationY);
    node->setSkewX(p.skewX);
    node->setSkewY(p.skewY);
    return node;
}

struct TransformCase {
    std::string title;
    Placement placement;
    Vec2 local;     ///< a point in the node's own space
    Vec2 inParent;  ///< where it lands in the parent's space
    Rect box;       ///< the bounding box in the parent's space
};

// Order inside a node: minus anchor, scale, shear, clockwise rotation, plus position.
const std::vector<TransformCase> kTransformCases = {
    {"plain", {{10, 20}, {0, 0}, {100, 50}}, {0, 0}, {10, 20}, {10, 20, 100, 50}},
    {"centred anchor", {{100, 100}, {0.5f, 0.5f}, {40, 20}}, {0, 0}, {80, 90}, {80, 90, 40, 20}},
    {"rotation 90 is clockwise",
     {{100, 100}, {0.5f, 0.5f}, {40, 20}, 1, 1, 90, 90},
     {40, 10},
     {100, 80},
     {90, 80, 20, 40}},
    {"rotation -90 is anticlockwise",
     {{0, 0}, {0, 0}, {10, 10}, 1, 1, -90, -90},
     {10, 0},
     {0, 10},
     {-10, 0, 10, 10}},
    {"uniform scale", {{0, 0}, {0, 0}, {10, 10}, 2, 2}, {10, 5}, {20, 10}, {0, 0, 20, 20}},
    {"negative X scale mirrors about the anchor",
     {{200, 300}, {0.5f, 0.5f}, {100, 50}, -1, 1},
     {0, 0},
     {250, 275},
     {150, 275, 100, 50}},
    {"negative X scale with a corner anchor",
     {{0, 0}, {0, 0}, {30, 10}, -2, 1},
     {30, 10},
     {-60, 10},
     {-60, 0, 60, 10}},
    {"skew X leans the top right",
     {{0, 0}, {0, 0}, {10, 10}, 1, 1, 0, 0, 45, 0},
     {0, 10},
     {10, 10},
     {0, 0, 20, 10}},
    {"skew Y lifts the right side",
     {{0, 0}, {0, 0}, {10, 10}, 1, 1, 0, 0, 0, 45},
     {10, 0},
     {10, 10},
     {0, 0, 10, 20}},
    {"rotation skew X turns the Y axis only",
     {{0, 0}, {0, 0}, {10, 10}, 1, 1, 30, 0},
     {0, 10},
     {5, 8.660254f},
     {0, 0, 15, 8.660254f}},
    {"scale then rotate", {{50, 50}, {0, 0}, {10, 10}, 2, 2, 90, 90}, {10, 0}, {50, 30}, {50, 30, 20, 20}},
    {"scale, shear, then rotate",
     {{0, 0}, {0, 0}, {5, 10}, 2, 1, 90, 90, 45, 0},
     {5, 10},
     {10, -20},
     {0, -20, 10, 20}},
};

class NodeTransformTest : public testing_support::EngineTest {};

TEST_F(NodeTransformTest, KnownPlacementsMapPointsAndBoxes) {
    for (const TransformCase& c : kTransformCases) {
        SCOPED_TRACE(c.title);
        RefPtr<Node> node = place(c.placement);
        // In the row with scale, shear and rotation, (5, 10) is scaled to (10, 10), sheared by tan
        // 45 to (20, 10) and turned clockwise to (10, -20). Shearing before scaling would end at
        // (10, -30), so the row also pins the order of the steps.
        EXPECT_TRUE(near(node->getNodeToParentTransform().apply(c.local), c.inParent));
        EXPECT_TRUE(near(node->getBoundingBox(), c.box));
        // Unparented, the parent's space is the world.
        EXPECT_TRUE(near(node->convertToWorldSpace(c.local), c.inParent));
        // The way back starts from the expected point, not from the computed one, so an error in
        // the forward mapping cannot cancel itself out here.
        EXPECT_TRUE(near(node->convertToNodeSpace(c.inParent), c.local));
    }
}

TEST_F(NodeTransformTest, RotatedByFortyFiveDegreesTheBoxIsTheAxisAlignedHull) {
    RefPtr<Node> node = place({{300, 400}, {0.5f, 0.5f}, {100, 100}});
    node->setRotation(45);
    // Half the diagonal of the 100 x 100 square, about 70.71. Turned about its centre, the square
    // points its corners along the axes, so the box runs from about 229.29 to 370.71 in x.
    const float half = 50 * std::sqrt(2.0f);
    EXPECT_TRUE(near(node->getBoundingBox(), Rect(300 - half, 400 - half, 2 * half, 2 * half)));

    // The corners of that box are outside the turned square but inside its box, edges included.
    scene()->addChild(node.get());
    const Rect box = node->getBoundingBox();
    const Vec2 corner(box.getMaxX(), box.getMaxY());
    // The corner lies (70.71, 70.71) from the centre, a distance of 100. Undoing the clockwise
    // turn puts it at (0, 100) from the centre, which is (50, 150) in node space and beyond the
    // upper edge at 100.
    const Vec2 inside = node->convertToNodeSpace(corner);
    EXPECT_FALSE(inside.x <= 100 && inside.y <= 100 && inside.x >= 0 && inside.y >= 0);
    EXPECT_TRUE(box.containsPoint(scene()->convertToNodeSpace(corner)));
}

// A root, a mirrored and sheared middle and a turned leaf, as the hint paths and the floating copies use.
class ThreeLevelTree : public NodeTransformTest {
protected:
    void SetUp() override {
        // The base fixture is set up first because the nodes are hung below scene(). The mirrored
        // middle, the flipped leaf and the uneven scales and angles make the order of composition
        // matter: swapping two levels gives different points.
        NodeTransformTest::SetUp();
        root_ = place({{360, 640}, {0.5f, 0.5f}, {680, 1024}, 0.75f, 0.75f, 10, 10});
        middle_ = place({{200, 300}, {0.2f, 0.8f}, {120, 60}, -1, 1.5f, 0, 0, 15, -5});
        leaf_ = place({{-40, 25}, {0.8f, 0.2f}, {50, 30}, 0.5f, -2, -117, -117});
        scene()->addChild(root_.get());
        root_->addChild(middle_.get());
        middle_->addChild(leaf_.get());
    }

    RefPtr<Node> root_, middle_, leaf_;
};

TEST_F(ThreeLevelTree, WorldAndNodeSpaceAreInverse) {
    const std::vector<Vec2> points = {{0, 0}, {50, 30}, {-12.5f, 7}, {1000, -300}};
    for (const Vec2& p : points) {
        EXPECT_TRUE(near(leaf_->convertToNodeSpace(leaf_->convertToWorldSpace(p)), p));
        EXPECT_TRUE(near(leaf_->convertToWorldSpace(leaf_->convertToNodeSpace(p)), p));
        // The AR pair measures from the anchor point instead of the bottom-left corner. For the
        // middle node that is (0.2 * 120, 0.8 * 60) = (24, 48), an offset to be added on the way
        // out and removed on the way back.
        EXPECT_TRUE(near(middle_->convertToNodeSpaceAR(middle_->convertToWorldSpaceAR(p)), p));
    }
}

TEST_F(ThreeLevelTree, WorldTransformComposesTheChain) {
    const Vec2 p(13, 17);
    // Applied from the innermost node outwards. The scene's own transform is not part of the
    // product, so the comparison also relies on the scene adding nothing.
    const Vec2 byHand = root_->getNodeToParentTransform().apply(
        middle_->getNodeToParentTransform().apply(leaf_->getNodeToParentTransform().apply(p)));
    EXPECT_TRUE(near(leaf_->convertToWorldSpace(p), byHand));
}

TEST_F(ThreeLevelTree, ParentPlacesTheAnchorOfTheChildInTheWorld) {
    // "The window position of X" is X's position converted by its parent; it is X's anchor point.
    EXPECT_TRUE(
        near(middle_->convertToWorldSpace(leaf_->getPosition()), leaf_->convertToWorldSpaceAR({0, 0})));
    // The anchor in points is (0.8 * 50, 0.2 * 30) = (40, 6), the spot in the leaf's own space
    // that lands on its position in the parent.
    EXPECT_TRUE(near(middle_->convertToWorldSpace(leaf_->getPosition()),
                     leaf_->convertToWorldSpace(leaf_->getAnchorPointInPoints())));
}

TEST_F(ThreeLevelTree, ChangingAnAncestorMovesTheWorldPoint) {
    const Vec2 before = leaf_->convertToWorldSpace({0, 0});
    // The root hangs directly below the scene, so its shift is neither scaled nor turned on the
    // way to the world. The leaf was already converted once, so a stored world transform that
    // missed this change would show up here.
    root_->setPosition(root_->getPosition() + Vec2(10, -20));
    EXPECT_TRUE(near(leaf_->convertToWorldSpace({0, 0}), before + Vec2(10, -20)));
    middle_->setScaleX(1);
    EXPECT_FALSE(near(leaf_->convertToWorldSpace({0, 0}), before + Vec2(10, -20)));
}

TEST_F(ThreeLevelTree, AWorldPointInTheLeafBoxIsFoundThroughTheParent) {
    // The game's hit test: the world point into the parent's space, then the child's box.
    const Rect box = leaf_->getBoundingBox();
    // The points travel to the world and back before the test, and float rounding can move them
    // slightly. The inset keeps the corner points inside the box despite that.
    constexpr float kInset = 0.01f;
    constexpr float kOutset = 0.5f;
    const std::vector<Vec2> inside = {{box.getMinX() + kInset, box.getMinY() + kInset},
                                      {box.getMaxX() - kInset, box.getMaxY() - kInset},
                                      {box.getMidX(), box.getMidY()}};
    for (const Vec2& inParent : inside) {
        EXPECT_TRUE(box.containsPoint(middle_->convertToNodeSpace(middle_->convertToWorldSpace(inParent))));
    }
    const Vec2 outside(box.getMaxX() + kOutset, box.getMidY());
    EXPECT_FALSE(box.containsPoint(middle_->convertToNodeSpace(middle_->convertToWorldSpace(outside))));
}

}  // namespace
