#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/draw_node.h"
#include "game/base/singleton.h"

namespace engine {
class Node;
}

/// Free-hand lines along the finger, drawn with one draw node.
class DrawLineManager final : public Singleton<DrawLineManager> {
public:
    DrawLineManager(const DrawLineManager&) = delete;
    DrawLineManager& operator=(const DrawLineManager&) = delete;

    /// Puts a new draw node (lines 2 units wide) on the parent, replacing the tool's previous one.
    void addDraw(engine::Node* parent);
    /// Clears the draw node, takes it off its parent and forgets it.
    void removeDraw();
    /// Starts a line at the point (the draw node's units).
    void onDrawBegin(const engine::Vec2& point);
    /// Draws from the previous point to this one, `width` units wide, in the colour; the point becomes the
    /// previous one. Without a draw node only the point is remembered.
    void onDrawMove(const engine::Vec2& point, int width, const engine::Color4F& color);

    /// The draw node, or null.
    engine::DrawNode* getLineNode() const { return lineNode_.get(); }

    static constexpr float kDefaultLineWidth = 2;

private:
    friend class Singleton<DrawLineManager>;
    DrawLineManager() = default;

    engine::Vec2 linePoint_;
    engine::RefPtr<engine::DrawNode> lineNode_;
    // A pen moved with no draw node is reported once, not on every move.
    bool warnedWithoutNode_ = false;
};
