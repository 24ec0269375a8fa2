/*
 * Checks drawn lines by the triangles they end up as. A test sends pen points to the shared
 * DrawLineManager, then draws its node into a recording renderer and compares the box around four
 * corners with the expected line. The manager is a singleton whose pen position outlives a single
 * call, so the fixture resets it before and after each test. The tests cover where a line starts,
 * what happens to the node when it is added twice or removed, and moves made while no node exists.
 */
#include "game/framework/draw_line_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/scene/draw_node.h"
#include "engine/scene/node.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"

namespace {

const engine::Color4F kRed{1, 0, 0, 1};

// A renderer that keeps the corners of every triangle batch it is given.
class CornerRecorder final : public engine::Renderer {
public:
    engine::Size getOutputSize() const override { return {}; }
    void beginFrame(engine::Color4B) override {}
    void endFrame() override {}
    void drawTriangles(engine::Texture*, const engine::Vertex* vertices, int vertexCount, const int*, int,
                       engine::BlendMode) override {
        // Each batch replaces the one before, so the box lookup finds the lines only when the draw
        // node sends them in a single batch.
        corners.assign(vertices, vertices + vertexCount);
    }
    void pushClipRect(const engine::Rect&) override {}
    void popClipRect() override {}
    void pushTarget(engine::Texture*, bool, engine::Color4B) override {}
    void popTarget() override {}
    engine::RefPtr<engine::Image> readPixels() override { return nullptr; }

    std::vector<engine::Vertex> corners;
};

// The box around the four corners of one drawn line: {minX, minY, maxX, maxY}.
struct Box {
    float minX, minY, maxX, maxY;
    bool operator==(const Box& o) const {
        return minX == o.minX && minY == o.minY && maxX == o.maxX && maxY == o.maxY;
    }
};

class DrawLineManagerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DrawLineManager::reset();
        parent_ = engine::Node::create();
    }
    void TearDown() override {
        DrawLineManager::reset();
        parent_.reset();
        GameTest::TearDown();
    }

    DrawLineManager* lines() const { return DrawLineManager::getInstance(); }

    /// The box of the line at `index`, as the draw node gives it to the renderer.
    Box lineBox(std::size_t index) const {
        CornerRecorder renderer;
        lines()->getLineNode()->draw(renderer, engine::DrawState{});
        const auto first = renderer.corners.begin() + static_cast<std::ptrdiff_t>(index * 4);
        Box box{first->position.x, first->position.y, first->position.x, first->position.y};
        for (auto corner = first; corner != first + 4; ++corner) {
            box = Box{std::min(box.minX, corner->position.x), std::min(box.minY, corner->position.y),
                      std::max(box.maxX, corner->position.x), std::max(box.maxY, corner->position.y)};
        }
        return box;
    }

    engine::RefPtr<engine::Node> parent_;
};

TEST_F(DrawLineManagerTest, LinesRunFromThePreviousPointFirstFromTheOrigin) {
    lines()->addDraw(parent_.get());
    ASSERT_NE(lines()->getLineNode(), nullptr);
    EXPECT_EQ(lines()->getLineNode()->getParent(), parent_.get());
    EXPECT_EQ(lines()->getLineNode()->getLineWidth(), DrawLineManager::kDefaultLineWidth);

    // No onDrawBegin has come yet, so the line starts at (0, 0); its width of 4 spreads it from y
    // = -2 to 2.
    lines()->onDrawMove(engine::Vec2(30, 0), 4, kRed);
    // Starting a stroke moves the pen but adds no line, which is why the count below is 3 and not
    // 4.
    lines()->onDrawBegin(engine::Vec2(10, 10));
    lines()->onDrawMove(engine::Vec2(10, 40), 2, kRed);
    lines()->onDrawMove(engine::Vec2(50, 40), 6, kRed);

    ASSERT_EQ(lines()->getLineNode()->getLineCount(), 3u);
    EXPECT_EQ(lineBox(0), (Box{0, -2, 30, 2}));
    EXPECT_EQ(lineBox(1), (Box{9, 10, 11, 40}));
    EXPECT_EQ(lineBox(2), (Box{10, 37, 50, 43}));
}

TEST_F(DrawLineManagerTest, RemovingTakesTheNodeOffAndASecondAddReplacesIt) {
    lines()->addDraw(parent_.get());
    // Holding a reference keeps the replaced node alive, so its missing parent can still be read.
    const engine::RefPtr<engine::DrawNode> first(lines()->getLineNode());
    lines()->addDraw(parent_.get());
    EXPECT_EQ(first->getParent(), nullptr);
    EXPECT_EQ(parent_->getChildren().size(), 1u);

    lines()->onDrawMove(engine::Vec2(5, 5), 2, kRed);
    lines()->removeDraw();
    EXPECT_EQ(lines()->getLineNode(), nullptr);
    EXPECT_TRUE(parent_->getChildren().empty());
    lines()->removeDraw();
}

TEST_F(DrawLineManagerTest, MovingWithoutADrawNodeOnlyMovesThePen) {
    testing_support::LogCapture log;
    lines()->onDrawMove(engine::Vec2(20, 20), 2, kRed);
    lines()->onDrawMove(engine::Vec2(25, 20), 2, kRed);
    // Two moves without a node give one report, not one for each move.
    EXPECT_EQ(log.problemCount(), 1);

    lines()->addDraw(parent_.get());
    lines()->onDrawMove(engine::Vec2(25, 60), 2, kRed);
    // The pen stood at (25, 20) from the second move above, so the upright line of width 2 spans x
    // = 24 to 26.
    EXPECT_EQ(lineBox(0), (Box{24, 20, 26, 60}));
}

}  // namespace
