/*
 * Covers the window with a blue picture under a NodeGrid and reads pixels back to see how the
 * grid's tiles show it. Tiles start opaque, can be faded one by one, and must follow changes in
 * the children below them. Turning the grid off, or giving it a size without tiles, must leave the
 * plain picture.
 */
#include "engine/scene/node_grid.h"

#include <gtest/gtest.h>

#include "engine/scene/draw_node.h"
#include "engine/scene/sprite.h"
#include "tests/engine/ui/widget_scene.h"

namespace {

using engine::Color4B;
using engine::NodeGrid;

constexpr Color4B kBlue{0, 0, 255, 255};
constexpr Color4B kBlack{0, 0, 0, 255};

class NodeGridTest : public widget_testing::WidgetScene {
protected:
    // A grid holding a blue picture that covers the whole window.
    NodeGrid* coveredGrid() {
        NodeGrid* grid = NodeGrid::create();
        auto* cover = engine::Sprite::create("button_normal.png");
        cover->setAnchorPoint(engine::Vec2(0, 0));
        // The picture is 40 by 20, so these factors stretch it to exactly the window's size.
        cover->setScale(kWindowWidth / 40, kWindowHeight / 20);
        grid->addChild(cover);
        scene()->addChild(grid);
        return grid;
    }
};

TEST_F(NodeGridTest, EachTileShowsItsPartAtItsOwnOpacity) {
    NodeGrid* grid = coveredGrid();
    auto plain = drawFrame();
    grid->setGridSize(2, 2);
    auto opaqueTiles = drawFrame();
    // The samples lie near the outer edges and on both sides of the inner tile borders, where a
    // shifted tile or a seam would show.
    for (int x : {10, 150, 170, 310}) {
        for (int y : {10, 110, 130, 230}) {
            EXPECT_EQ(pixelAt(*plain, x, y), kBlue);
            EXPECT_EQ(pixelAt(*opaqueTiles, x, y), kBlue);
        }
    }
    grid->setTileOpacity(1, 1, 0);    // top right
    grid->setTileOpacity(0, 1, 128);  // top left
    auto faded = drawFrame();
    EXPECT_EQ(pixelAt(*faded, 300, 200), kBlack);
    EXPECT_EQ(pixelAt(*faded, 300, 20), kBlue);
    EXPECT_EQ(pixelAt(*faded, 20, 20), kBlue);
    // Opacity 128 of 255 over black leaves about half of the blue; the tolerance of 2 allows for
    // rounding in the blend.
    EXPECT_NEAR(pixelAt(*faded, 20, 200).b, 128, 2);
    grid->removeGrid();
    EXPECT_EQ(pixelAt(*drawFrame(), 300, 200), kBlue);
}

TEST_F(NodeGridTest, AGridWithoutTilesStaysOff) {
    NodeGrid* grid = coveredGrid();
    grid->setGridSize(0, 4);
    EXPECT_FALSE(grid->isGridActive());
    // With no tiles the call has nothing to change: the opacity reads back as 0 and the picture is
    // still drawn in full.
    grid->setTileOpacity(0, 0, 0);
    EXPECT_EQ(grid->getTileOpacity(0, 0), 0);
    EXPECT_EQ(pixelAt(*drawFrame(), 10, 10), kBlue);
}

// The tiles show the subtree as it is now, whether it stood still since the last frame or changed.
TEST_F(NodeGridTest, TilesFollowTheSubtreeFrameByFrame) {
    NodeGrid* grid = coveredGrid();
    // A white bar 40 wide and 20 high at the node's origin, tinted red.
    auto* marker = engine::DrawNode::create(20);
    // A line along y = 10 with a width of 20 fills y 0 to 20, so the sample at (5, 5) falls inside
    // the bar.
    marker->drawLine(engine::Vec2(0, 10), engine::Vec2(40, 10), engine::Color4F{1, 1, 1, 1});
    marker->setColor({255, 0, 0});
    grid->addChild(marker);
    grid->setGridSize(4, 4);
    constexpr Color4B kRed{255, 0, 0, 255};
    for (int frame = 0; frame < 3; ++frame) {
        auto still = drawFrame();
        EXPECT_EQ(pixelAt(*still, 5, 5), kRed) << "still frame " << frame;
        EXPECT_EQ(pixelAt(*still, 100, 5), kBlue) << "still frame " << frame;
    }
    // The bar now spans x 80 to 120, so the sample at x = 100 turns red and the one at x = 5 shows
    // the blue cover again.
    marker->setPosition(80, 0);
    auto moved = drawFrame();
    EXPECT_EQ(pixelAt(*moved, 5, 5), kBlue);
    EXPECT_EQ(pixelAt(*moved, 100, 5), kRed);
    // Colour and visibility change here without any movement, and the tiles must pick up each of
    // them in the next frame.
    marker->setColor({0, 255, 0});
    EXPECT_EQ(pixelAt(*drawFrame(), 100, 5), (Color4B{0, 255, 0, 255}));
    marker->setVisible(false);
    EXPECT_EQ(pixelAt(*drawFrame(), 100, 5), kBlue);
}

}  // namespace
