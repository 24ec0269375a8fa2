#pragma once

#include <cstddef>
#include <vector>

#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {

/// A renderer that writes down what it is asked to draw instead of drawing it, so that a drawing can be
/// compared with the one made a frame earlier and played into a real renderer only when it differs.
class DrawRecording final : public Renderer {
public:
    /// A recording whose output has the size in pixels (the size a played recording is drawn into).
    explicit DrawRecording(const Size& outputSize) : outputSize_(outputSize) {}

    Size getOutputSize() const override { return outputSize_; }
    /// Frames belong to the real renderer; a recording ignores them.
    void beginFrame(Color4B) override {}
    void endFrame() override {}
    void drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount, const int* indices,
                       int indexCount, BlendMode blend) override;
    void pushClipRect(const Rect& windowRect) override;
    void popClipRect() override;
    /// Targets are drawn into as asked when played; a recording that uses one is never the same as another.
    void pushTarget(Texture* target, bool clear, Color4B clearColor) override;
    void popTarget() override;
    /// Nothing has been drawn yet: an empty image, with a log line.
    RefPtr<Image> readPixels() override;

    /// Draws everything recorded into the renderer, in order.
    void playInto(Renderer& renderer) const;
    /// Whether playing this draws exactly what playing the other does: the same calls with the same
    /// numbers, from the same textures with unchanged pixels. Never when either draws from or into a render
    /// target, whose pixels are not followed.
    bool drawsSameAs(const DrawRecording& other) const;

private:
    enum class Kind { Triangles, PushClip, PopClip, PushTarget, PopTarget };
    struct Call {
        Kind kind = Kind::Triangles;
        RefPtr<Texture> texture;  ///< drawn from, or the pushed target; held so no other takes its address
        std::size_t contentVersion = 0;
        std::size_t firstVertex = 0;
        std::size_t vertexCount = 0;
        std::size_t firstIndex = 0;
        std::size_t indexCount = 0;
        BlendMode blend = BlendMode::Alpha;
        Rect clip;
        bool clear = false;
        Color4B clearColor;

        bool operator==(const Call& other) const;
    };

    Size outputSize_;
    std::vector<Call> calls_;
    std::vector<Vertex> vertices_;
    std::vector<int> indices_;
    bool followed_ = true;  ///< false once a render target is drawn from or into
};

}  // namespace engine
