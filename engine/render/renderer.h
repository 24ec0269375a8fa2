#pragma once

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"

namespace engine {

class Image;
class Texture;

/// How a drawn pixel mixes with what is already there.
enum class BlendMode { Alpha, Additive };

/// One corner of a drawn triangle.
struct Vertex {
    Vec2 position;  ///< window pixels, origin bottom-left, y up
    Vec2 texCoord;  ///< 0..1 across the texture, origin top-left as images are stored
    Color4B color;  ///< tint and opacity multiplied with the texture
};

/// Draws textured, tinted triangles into the window or an off-screen texture.
/// Positions are window pixels with the origin at the bottom-left; the backend flips to its own space.
class Renderer {
public:
    virtual ~Renderer() = default;

    /// Size of the current output (window or pushed target) in pixels.
    virtual Size getOutputSize() const = 0;
    /// Starts a frame on the window output, cleared to the colour.
    virtual void beginFrame(Color4B clearColor) = 0;
    /// Ends the frame; a window backend shows it.
    virtual void endFrame() = 0;
    /// Draws indexed triangles; a null texture draws the vertex colours alone.
    virtual void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                               int indexCount, BlendMode blend) = 0;
    /// Limits drawing to the rectangle (window pixels) intersected with the current limit, until popClipRect.
    virtual void pushClipRect(const Rect& windowRect) = 0;
    virtual void popClipRect() = 0;
    /// Sends drawing into the texture (made with Texture::createRenderTarget) until popTarget.
    virtual void pushTarget(Texture* target, bool clear, Color4B clearColor) = 0;
    virtual void popTarget() = 0;
    /// The pixels of the current output, the right way up (first row is the top), in straight alpha.
    virtual RefPtr<Image> readPixels() = 0;
};

}  // namespace engine
