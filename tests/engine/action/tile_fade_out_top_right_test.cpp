#include "engine/action/tile_fade_out_top_right.h"

#include <gtest/gtest.h>

#include "engine/scene/node_grid.h"
#include "tests/engine/ui/widget_scene.h"

namespace {

using engine::NodeGrid;
using engine::TiledFadeOutTopRight;

constexpr int kColumns = 8;
constexpr int kRows = 8;
constexpr double kSeconds = 1.5;

TEST(TiledFadeOutTopRight, TilesFadeFromTheTopRightCornerAndAreAllGoneAtTheEnd) {
    auto opacity = [](int column, int row, float t) {
        return TiledFadeOutTopRight::tileOpacityAt(column, row, kColumns, kRows, t);
    };
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            EXPECT_EQ(opacity(column, row, 0), 255) << column << "," << row;
            EXPECT_EQ(opacity(column, row, 1), 0) << column << "," << row;
            // A tile nearer the corner (one to the right or one up) is never less faded.
            for (float t : {0.2f, 0.5f, 0.8f}) {
                if (column + 1 < kColumns) {
                    EXPECT_LE(opacity(column + 1, row, t), opacity(column, row, t));
                }
                if (row + 1 < kRows) {
                    EXPECT_LE(opacity(column, row + 1, t), opacity(column, row, t));
                }
            }
        }
    }
    // Half-way: the top-right tile is gone, the bottom-left one untouched, the middle on its way.
    EXPECT_EQ(opacity(kColumns - 1, kRows - 1, 0.5f), 0);
    EXPECT_EQ(opacity(0, 0, 0.5f), 255);
    EXPECT_GT(opacity(3, 3, 0.5f), 0);
    EXPECT_LT(opacity(4, 4, 0.5f), 255);
}

class TiledFadeOnAGrid : public widget_testing::WidgetScene {};

TEST_F(TiledFadeOnAGrid, RunsOnTheVirtualClock) {
    NodeGrid* grid = NodeGrid::create();
    scene()->addChild(grid);
    EXPECT_FALSE(grid->isGridActive());
    grid->runAction(TiledFadeOutTopRight::create(kSeconds, kColumns, kRows));
    step(kSeconds / 2);
    ASSERT_TRUE(grid->isGridActive());
    EXPECT_EQ(grid->getGridColumns(), kColumns);
    EXPECT_EQ(grid->getGridRows(), kRows);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) {
            EXPECT_NEAR(grid->getTileOpacity(column, row),
                        TiledFadeOutTopRight::tileOpacityAt(column, row, kColumns, kRows, 0.5f), 3);
        }
    }
    step(kSeconds / 2);
    for (int row = 0; row < kRows; ++row) {
        for (int column = 0; column < kColumns; ++column) EXPECT_EQ(grid->getTileOpacity(column, row), 0);
    }
}

TEST_F(TiledFadeOnAGrid, OnAPlainNodeItDoesNothing) {
    engine::Node* plain = engine::Node::create();
    scene()->addChild(plain);
    plain->runAction(TiledFadeOutTopRight::create(kSeconds, kColumns, kRows));
    step(kSeconds);
    EXPECT_EQ(plain->getNumberOfRunningActions(), 0u);
}

}  // namespace
