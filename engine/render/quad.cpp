/*
 * Lays out a textured rectangle as four corners and two triangles, and cuts such a quad down to
 * the part of its texture that can show. makeTexturedQuad turns a pixel rectangle into texture
 * coordinates and a node transform into corner positions, and drawTexturedQuad hands the result to
 * the renderer. trimToVisibleArea works on bare vertices, so it first checks that they have that
 * layout, then clamps the texture coordinates and moves the corners to match. The corner order of
 * QuadGeometry ties the two halves together: changing it in one place breaks the other.
 */
#include "engine/render/quad.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/render/texture.h"

namespace engine {

// Positions run y up while texture rows run down, so the bottom corners take the rectangle's
// larger v. For a 100 x 50 rectangle at the origin of a 200 x 100 texture, u and v run from 0 to
// 0.5 and the first corner gets (0, 0.5).
QuadGeometry makeTexturedQuad(const Texture* texture, const Rect& texturePixelRect, const Size& drawSize,
                              const AffineTransform& nodeToWorld, Color4B color, bool flipX, bool flipY) {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    // With no texture, or one without a size, the coordinates stay 0, which also keeps the
    // divisions below away from zero.
    if (texture != nullptr && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        const float wide = static_cast<float>(texture->getPixelsWide());
        const float high = static_cast<float>(texture->getPixelsHigh());
        left = texturePixelRect.getMinX() / wide;
        right = texturePixelRect.getMaxX() / wide;
        top = texturePixelRect.getMinY() / high;
        bottom = texturePixelRect.getMaxY() / high;
    }
    // A flip swaps texture coordinates and leaves the positions alone, so a flipped quad keeps its
    // corner order and can still be trimmed.
    if (flipX) std::swap(left, right);
    if (flipY) std::swap(top, bottom);
    const float width = drawSize.width;
    const float height = drawSize.height;
    return QuadGeometry{{
        {nodeToWorld.apply(Vec2(0, 0)), Vec2(left, bottom), color},
        {nodeToWorld.apply(Vec2(width, 0)), Vec2(right, bottom), color},
        {nodeToWorld.apply(Vec2(0, height)), Vec2(left, top), color},
        {nodeToWorld.apply(Vec2(width, height)), Vec2(right, top), color},
    }};
}

namespace {

// Filtering reads a texel's neighbours, so this many texels round the visible area stay drawn: every pixel
// left out would only have sampled transparent texels and drawn nothing.
constexpr float kSampleMarginTexels = 2;
// How far (window pixels) the fourth corner may stray from where a parallelogram puts it.
constexpr float kCornerTolerancePixels = 0.01f;

// The quad's texture coordinates: left and right are those of the first corner and the second, bottom and
// top of the first and the third (a flip swaps a pair).
struct TexSpan {
    float left, right, bottom, top;
};

bool isTrimmableQuad(const Vertex* v, int vertexCount, const int* indices, int indexCount) {
    if (vertexCount != QuadGeometry::kVertexCount || indexCount != QuadGeometry::kIndexCount || !indices)
        return false;
    // The same rectangle split into triangles in another order is refused, because a trimmed quad
    // is drawn with kIndices.
    if (!std::equal(indices, indices + indexCount, QuadGeometry::kIndices)) return false;
    // The new corners all take the first corner's colour, so a gradient would be lost by trimming.
    const bool oneColour = v[1].color == v[0].color && v[2].color == v[0].color && v[3].color == v[0].color;
    // Exact comparison works because makeTexturedQuad gives paired corners the very same value.
    // The last two tests refuse a span of zero, by which trimToVisibleArea would divide.
    const bool axisAligned = v[1].texCoord.y == v[0].texCoord.y && v[3].texCoord.y == v[2].texCoord.y &&
                             v[2].texCoord.x == v[0].texCoord.x && v[3].texCoord.x == v[1].texCoord.x &&
                             v[1].texCoord.x != v[0].texCoord.x && v[2].texCoord.y != v[0].texCoord.y;
    // Corners (10, 10), (110, 10) and (10, 60) put the fourth at (110, 60); a bent shape would not
    // map linearly from texture to position.
    const Vec2 fourth = v[1].position + v[2].position - v[0].position;
    const bool parallelogram = std::fabs(fourth.x - v[3].position.x) <= kCornerTolerancePixels &&
                               std::fabs(fourth.y - v[3].position.y) <= kCornerTolerancePixels;
    return oneColour && axisAligned && parallelogram;
}

// Moves both ends of a span (either way round) inside [low, high]; false when nothing is left.
bool clampSpan(float& from, float& to, float low, float high) {
    // The references let a flipped span come back flipped: 0.9 to 0.1 clamped to [0.25, 0.75]
    // becomes 0.75 to 0.25. Ends that merely meet count as nothing left.
    const bool rising = from < to;
    float& minEnd = rising ? from : to;
    float& maxEnd = rising ? to : from;
    minEnd = std::max(minEnd, low);
    maxEnd = std::min(maxEnd, high);
    return minEnd < maxEnd;
}

}  // namespace

// `trimmed` is written only when the answer is Trimmed.
QuadTrim trimToVisibleArea(const Texture& texture, const Vertex* vertices, int vertexCount,
                           const int* indices, int indexCount, QuadGeometry& trimmed) {
    if (vertices == nullptr || !isTrimmableQuad(vertices, vertexCount, indices, indexCount))
        return QuadTrim::Unchanged;
    const PixelRect visible = texture.getVisibleArea();
    if (visible.isEmpty()) return QuadTrim::Invisible;
    const float wide = static_cast<float>(texture.getPixelsWide());
    const float high = static_cast<float>(texture.getPixelsHigh());
    // In a texture 100 wide whose visible area starts at 20 and is 30 wide, u may run from 0.18 to
    // 0.52. A limit below 0 or above 1 does no harm, since clamping only ever narrows the span.
    const float minU = (static_cast<float>(visible.x) - kSampleMarginTexels) / wide;
    const float maxU = (static_cast<float>(visible.x + visible.width) + kSampleMarginTexels) / wide;
    const float minV = (static_cast<float>(visible.y) - kSampleMarginTexels) / high;
    const float maxV = (static_cast<float>(visible.y + visible.height) + kSampleMarginTexels) / high;
    const TexSpan whole{vertices[0].texCoord.x, vertices[1].texCoord.x, vertices[0].texCoord.y,
                        vertices[2].texCoord.y};
    TexSpan part = whole;
    // A quad that shows only a transparent part of a larger picture ends here, even though the
    // texture has visible texels elsewhere.
    if (!clampSpan(part.left, part.right, minU, maxU) || !clampSpan(part.bottom, part.top, minV, maxV))
        return QuadTrim::Invisible;
    // An end that was not clamped keeps its exact value, so plain equality tells whether anything
    // was cut.
    if (part.left == whole.left && part.right == whole.right && part.bottom == whole.bottom &&
        part.top == whole.top) {
        return QuadTrim::Unchanged;
    }
    // Positions follow texture coordinates linearly along both sides of the parallelogram.
    const Vec2 origin = vertices[0].position;
    const Vec2 across = vertices[1].position - origin;
    const Vec2 up = vertices[2].position - origin;
    const auto at = [&](float u, float v) {
        // In a flipped span both differences are negative, so the share still runs from 0 to 1.
        // For a span of 0 to 1, a new left of 0.18 moves that side 18 percent along `across`.
        const float alongAcross = (u - whole.left) / (whole.right - whole.left);
        const float alongUp = (v - whole.bottom) / (whole.top - whole.bottom);
        return Vertex{origin + across * alongAcross + up * alongUp, Vec2(u, v), vertices[0].color};
    };
    trimmed = QuadGeometry{{at(part.left, part.bottom), at(part.right, part.bottom), at(part.left, part.top),
                            at(part.right, part.top)}};
    return QuadTrim::Trimmed;
}

void drawTexturedQuad(Renderer& renderer, Texture* texture, const Rect& texturePixelRect,
                      const Size& drawSize, const AffineTransform& nodeToWorld, Color4B color,
                      BlendMode blend, bool flipX, bool flipY) {
    const QuadGeometry quad =
        makeTexturedQuad(texture, texturePixelRect, drawSize, nodeToWorld, color, flipX, flipY);
    renderer.drawTriangles(texture, quad.vertices, QuadGeometry::kVertexCount, QuadGeometry::kIndices,
                           QuadGeometry::kIndexCount, blend);
}

}  // namespace engine
