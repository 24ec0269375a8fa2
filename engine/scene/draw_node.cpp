/*
 * Stores lines and, on each draw, turns them into quads sent to the renderer as one untextured
 * triangle batch. Lines stay until cleared, so the geometry is rebuilt every time from the current
 * transform, tint and opacity.
 */
#include "engine/scene/draw_node.h"

#include <cmath>

#include "engine/render/quad.h"
#include "engine/render/renderer.h"

namespace engine {
namespace {
std::uint8_t toChannel(float fraction, std::uint8_t factor) {
    // Clamped first so the result fits a byte; 0.5 of 255 is 127.5 and rounds to 128.
    const float clamped = fraction < 0 ? 0 : (fraction > 1 ? 1 : fraction);
    return static_cast<std::uint8_t>(std::lround(clamped * factor));
}
}  // namespace

DrawNode* DrawNode::create(float defaultLineWidth) {
    return createAutoreleased<DrawNode>(defaultLineWidth);
}

void DrawNode::drawLine(const Vec2& from, const Vec2& to, const Color4F& color) {
    // The width is copied, so a later setLineWidth leaves this line alone.
    lines_.push_back(Line{from, to, lineWidth_, color});
}

void DrawNode::draw(Renderer& renderer, const DrawState& state) {
    if (lines_.empty() || state.opacity == 0) return;
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    vertices.reserve(lines_.size() * QuadGeometry::kVertexCount);
    indices.reserve(lines_.size() * QuadGeometry::kIndexCount);
    for (const Line& line : lines_) {
        const Vec2 along = line.to - line.from;
        const float length = along.length();
        // A zero length would divide by zero below.
        if (length <= 0 || line.width <= 0) continue;
        // The normal scaled to half the width: (0,0) to (10,0) at width 2 gives (0,1), so the
        // corners lie at y=-1 and y=1.
        const Vec2 side = Vec2(-along.y, along.x) * (line.width / 2 / length);
        const Color4B color{toChannel(line.color.r, state.color.r), toChannel(line.color.g, state.color.g),
                            toChannel(line.color.b, state.color.b), toChannel(line.color.a, state.opacity)};
        const int first = static_cast<int>(vertices.size());
        for (const Vec2& corner : {line.from - side, line.to - side, line.from + side, line.to + side}) {
            vertices.push_back(Vertex{state.nodeToWorld.apply(corner), Vec2(), color});
        }
        for (int index : QuadGeometry::kIndices) indices.push_back(first + index);
    }
    if (vertices.empty()) return;
    renderer.drawTriangles(nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()), BlendMode::Alpha);
}

}  // namespace engine
