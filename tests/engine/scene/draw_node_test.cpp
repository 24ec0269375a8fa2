/*
 * Draws a horizontal and a vertical line with DrawNode, reads pixels on and beside them, then
 * clears the node and expects black again. A width applies to lines drawn after it is set, so the
 * first line stays 6 wide.
 */
#include "engine/scene/draw_node.h"

#include <gtest/gtest.h>

#include "tests/engine/ui/widget_scene.h"

namespace {

using engine::Color4B;
using engine::DrawNode;
using engine::Vec2;

class DrawNodeTest : public widget_testing::WidgetScene {};

TEST_F(DrawNodeTest, DrawsLinesOfItsWidthAndColourUntilCleared) {
    DrawNode* lines = DrawNode::create();
    lines->setLineWidth(6);
    lines->drawLine(Vec2(20, 50), Vec2(200, 50), engine::Color4F{1, 0, 0, 1});
    lines->setLineWidth(2);
    lines->drawLine(Vec2(100, 100), Vec2(100, 200), engine::Color4F{0, 1, 0, 1});
    scene()->addChild(lines);
    auto frame = drawFrame();
    // A width of 6 centred on y = 50 covers 47 to 53: 52 is red and 56 stays black.
    EXPECT_EQ(pixelAt(*frame, 100, 52), (Color4B{255, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*frame, 100, 56), (Color4B{0, 0, 0, 255}));
    EXPECT_EQ(pixelAt(*frame, 100, 150), (Color4B{0, 255, 0, 255}));
    EXPECT_EQ(pixelAt(*frame, 103, 150), (Color4B{0, 0, 0, 255}));
    lines->clear();
    EXPECT_EQ(lines->getLineCount(), 0u);
    EXPECT_EQ(pixelAt(*drawFrame(), 100, 52), (Color4B{0, 0, 0, 255}));
}

}  // namespace
