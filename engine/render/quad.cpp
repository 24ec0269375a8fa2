#include "engine/render/quad.h"

#include <utility>

#include "engine/render/texture.h"

namespace engine {

QuadGeometry makeTexturedQuad(const Texture* texture, const Rect& texturePixelRect, const Size& drawSize,
                              const AffineTransform& nodeToWorld, Color4B color, bool flipX, bool flipY) {
    float left = 0;
    float right = 0;
    float top = 0;
    float bottom = 0;
    if (texture != nullptr && texture->getPixelsWide() > 0 && texture->getPixelsHigh() > 0) {
        const float wide = static_cast<float>(texture->getPixelsWide());
        const float high = static_cast<float>(texture->getPixelsHigh());
        left = texturePixelRect.getMinX() / wide;
        right = texturePixelRect.getMaxX() / wide;
        top = texturePixelRect.getMinY() / high;
        bottom = texturePixelRect.getMaxY() / high;
    }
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

void drawTexturedQuad(Renderer& renderer, Texture* texture, const Rect& texturePixelRect,
                      const Size& drawSize, const AffineTransform& nodeToWorld, Color4B color,
                      BlendMode blend, bool flipX, bool flipY) {
    const QuadGeometry quad =
        makeTexturedQuad(texture, texturePixelRect, drawSize, nodeToWorld, color, flipX, flipY);
    renderer.drawTriangles(texture, quad.vertices, QuadGeometry::kVertexCount, QuadGeometry::kIndices,
                           QuadGeometry::kIndexCount, blend);
}

}  // namespace engine
