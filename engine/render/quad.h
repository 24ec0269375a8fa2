#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/render/renderer.h"

namespace engine {

/// The corners and triangles of one textured rectangle, ready for Renderer::drawTriangles.
struct QuadGeometry {
    static constexpr int kVertexCount = 4;
    static constexpr int kIndexCount = 6;
    /// Bottom-left, bottom-right, top-left, top-right of the node's rectangle.
    Vertex vertices[kVertexCount];
    /// Two triangles over the four corners.
    static constexpr int kIndices[kIndexCount] = {0, 1, 2, 2, 1, 3};
};

/// Corners of a drawSize rectangle at the node's origin, placed by nodeToWorld (window pixels), showing
/// texturePixelRect (texture pixels, origin top-left, y down); a null texture gives the colour alone.
QuadGeometry makeTexturedQuad(const Texture* texture, const Rect& texturePixelRect, const Size& drawSize,
                              const AffineTransform& nodeToWorld, Color4B color, bool flipX = false,
                              bool flipY = false);

/// What `trimToVisibleArea` made of a quad.
enum class QuadTrim {
    Unchanged,  ///< not a quad it can trim, or all of it can show: draw it as it is
    Trimmed,    ///< draw the smaller quad written out instead
    Invisible,  ///< nothing of it can show: draw nothing
};

/// Cuts a textured quad laid out as makeTexturedQuad lays it out (a parallelogram of one colour) down to the
/// part whose texels are not fully transparent, with a margin for filtering, so that filling it draws the
/// same pixels as filling the whole. Other triangles are left alone.
QuadTrim trimToVisibleArea(const Texture& texture, const Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount, QuadGeometry& trimmed);

/// Draws the rectangle made by makeTexturedQuad.
void drawTexturedQuad(Renderer& renderer, Texture* texture, const Rect& texturePixelRect,
                      const Size& drawSize, const AffineTransform& nodeToWorld, Color4B color,
                      BlendMode blend, bool flipX = false, bool flipY = false);

}  // namespace engine
