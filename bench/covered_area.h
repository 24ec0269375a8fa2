/*
 * Measures how much window area a frame's triangles cover and then replays that amount as bare
 * pixel blending, so a benchmark can compare the two times. The renderer wrapper adds up triangle
 * areas while passing each call on to the software renderer it owns. A caller empties the total
 * before its timed loop, takes it afterwards, and divides by the iterations. That average goes to
 * the plain blend, so the measured frame has to run first.
 */
#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include "bench/plain_blend.h"
#include "engine/base/color.h"
#include "engine/render/image.h"
#include "engine/render/renderer.h"
#include "engine/render/sdl_renderer.h"

namespace bench {

/// The software renderer, counting the window pixels its triangles cover.
class CountingRenderer final : public engine::Renderer {
public:
    // Takes ownership of the inner renderer, which must not be null because the calls below use it
    // unchecked.
    explicit CountingRenderer(std::unique_ptr<engine::SdlRenderer> inner) : inner_(std::move(inner)) {}

    engine::Size getOutputSize() const override { return inner_->getOutputSize(); }
    void beginFrame(engine::Color4B clearColor) override { inner_->beginFrame(clearColor); }
    void endFrame() override { inner_->endFrame(); }
    void drawTriangles(engine::Texture* texture, const engine::Vertex* vertices, int vertexCount,
                       const int* indices, int indexCount, engine::BlendMode blend) override {
        // Three indices make a triangle, and an incomplete group at the end is not counted: 7
        // indices give two triangles.
        for (int i = 0; i + 2 < indexCount; i += 3) {
            coveredPixels_ += area(vertices[indices[i]], vertices[indices[i + 1]], vertices[indices[i + 2]],
                                   inner_->getOutputSize());
        }
        inner_->drawTriangles(texture, vertices, vertexCount, indices, indexCount, blend);
    }
    void pushClipRect(const engine::Rect& windowRect) override { inner_->pushClipRect(windowRect); }
    void popClipRect() override { inner_->popClipRect(); }
    void pushTarget(engine::Texture* target, bool clear, engine::Color4B clearColor) override {
        inner_->pushTarget(target, clear, clearColor);
    }
    void popTarget() override { inner_->popTarget(); }
    engine::RefPtr<engine::Image> readPixels() override { return inner_->readPixels(); }

    /// Window pixels covered by the triangles drawn so far, counted again where they overlap.
    double takeCoveredPixels() {
        // Reading also resets, so a call before the timed loop discards what setup drew.
        const double covered = coveredPixels_;
        coveredPixels_ = 0;
        return covered;
    }

private:
    // The triangle's area inside the window, its corners held to the window's edges.
    static double area(const engine::Vertex& a, const engine::Vertex& b, const engine::Vertex& c,
                       const engine::Size& output) {
        // A triangle wholly beyond one edge collapses onto that edge and adds 0. An upright
        // rectangle from x = -50 to 50 counts as 50 wide.
        const auto held = [&output](const engine::Vec2& p) {
            return engine::Vec2(std::clamp(p.x, 0.0f, output.width), std::clamp(p.y, 0.0f, output.height));
        };
        const engine::Vec2 p = held(a.position);
        const engine::Vec2 q = held(b.position);
        const engine::Vec2 r = held(c.position);
        // Half the cross product of two sides; the absolute value makes winding order irrelevant.
        // Corners (0,0), (10,0), (0,4) give 20.
        return std::abs((q.x - p.x) * (r.y - p.y) - (r.x - p.x) * (q.y - p.y)) / 2.0;
    }

    std::unique_ptr<engine::SdlRenderer> inner_;
    // Fractional, since a triangle can cover half pixels.
    double coveredPixels_ = 0;
};

/// A frame cleared, then as many pixels blended as a frame of the screen covers: the plain work of drawing
/// that frame.
inline void plainBlendFrame(benchmark::State& state, long framePixels, int widthPixels, int heightPixels) {
    constexpr engine::Color4B kOpaqueWhite{255, 255, 255, 255};
    // Both pictures are built before the loop, so their setup is not timed.
    const PlainPicture picture = PlainPicture::gradient(widthPixels, heightPixels, 200);
    PlainPicture frame = PlainPicture::gradient(widthPixels, heightPixels, 255);
    for (auto _ : state) {
        frame.clearToOpaqueBlack();
        blendPixelCount(picture, framePixels, kOpaqueWhite, frame);
        // Together with the clobber, this keeps the compiler from dropping blends whose result is
        // never read.
        benchmark::DoNotOptimize(frame.pixels.data());
        benchmark::ClobberMemory();
    }
    state.counters["pixels"] = static_cast<double>(framePixels);
}

}  // namespace bench
