/*
 * Stores drawing requests as a flat list of calls, with the vertices and indices of all triangle
 * calls appended to two shared arrays and found again by offset and count. playInto walks the list
 * in order and issues the same requests to another renderer, and drawsSameAs compares two
 * recordings. Recording a draw whose pixels cannot be followed clears followed_ for the rest of
 * the recording's life; it can still be played, but no longer compares equal to anything.
 */
#include "engine/render/draw_recording.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/render/image.h"

namespace engine {
namespace {

bool sameVertex(const Vertex& a, const Vertex& b) {
    return a.position == b.position && a.texCoord == b.texCoord && a.color == b.color;
}

}  // namespace

// A texture whose content version moved between two recordings makes their calls differ although
// it is the same object. firstVertex and firstIndex are left out because they follow from the
// counts of the earlier calls.
bool DrawRecording::Call::operator==(const Call& other) const {
    return kind == other.kind && texture.get() == other.texture.get() &&
           contentVersion == other.contentVersion && vertexCount == other.vertexCount &&
           indexCount == other.indexCount && blend == other.blend && clip == other.clip &&
           clear == other.clear && clearColor == other.clearColor;
}

void DrawRecording::drawTriangles(Texture* texture, const Vertex* vertices, int vertexCount,
                                  const int* indices, int indexCount, BlendMode blend) {
    // Negative counts must stop here, since the casts below would turn them into huge sizes. A
    // null index array is accepted when indexCount is 0.
    if (vertices == nullptr || vertexCount <= 0 || indexCount < 0 || (indices == nullptr && indexCount > 0))
        return;
    Call call;
    call.texture = texture;
    // The version is taken now, not at comparison time, because the texture may change after this
    // call.
    call.contentVersion = texture != nullptr ? texture->getContentVersion() : 0;
    if (texture != nullptr && !texture->hasTrackedContent()) followed_ = false;
    // Offsets are read before the arrays grow: after a first call of 4 vertices and 6 indices, the
    // next one gets firstVertex 4 and firstIndex 6. The index values are stored as given, counted
    // from the call's own first vertex.
    call.firstVertex = vertices_.size();
    call.vertexCount = static_cast<std::size_t>(vertexCount);
    call.firstIndex = indices_.size();
    call.indexCount = static_cast<std::size_t>(indexCount);
    call.blend = blend;
    vertices_.insert(vertices_.end(), vertices, vertices + vertexCount);
    if (indexCount > 0) indices_.insert(indices_.end(), indices, indices + indexCount);
    calls_.push_back(std::move(call));
}

void DrawRecording::pushClipRect(const Rect& windowRect) {
    Call call;
    call.kind = Kind::PushClip;
    call.clip = windowRect;
    calls_.push_back(std::move(call));
}

void DrawRecording::popClipRect() {
    Call call;
    call.kind = Kind::PopClip;
    calls_.push_back(std::move(call));
}

void DrawRecording::pushTarget(Texture* target, bool clear, Color4B clearColor) {
    Call call;
    call.kind = Kind::PushTarget;
    call.texture = target;
    call.clear = clear;
    call.clearColor = clearColor;
    calls_.push_back(std::move(call));
    followed_ = false;
}

void DrawRecording::popTarget() {
    Call call;
    call.kind = Kind::PopTarget;
    calls_.push_back(std::move(call));
}

RefPtr<Image> DrawRecording::readPixels() {
    Log::warning("RENDER", "pixels were asked of a drawing being recorded, which has none yet");
    return Image::create();
}

void DrawRecording::playInto(Renderer& renderer) const {
    for (const Call& call : calls_) {
        switch (call.kind) {
            case Kind::Triangles:
                // Pointers are formed only now, since the arrays may have moved while recording
                // grew them. Passing the call's own first vertex lets its indices be used without
                // rebasing.
                renderer.drawTriangles(call.texture.get(), vertices_.data() + call.firstVertex,
                                       static_cast<int>(call.vertexCount),
                                       call.indexCount > 0 ? indices_.data() + call.firstIndex : nullptr,
                                       static_cast<int>(call.indexCount), call.blend);
                break;
            case Kind::PushClip:
                renderer.pushClipRect(call.clip);
                break;
            case Kind::PopClip:
                renderer.popClipRect();
                break;
            case Kind::PushTarget:
                renderer.pushTarget(call.texture.get(), call.clear, call.clearColor);
                break;
            case Kind::PopTarget:
                renderer.popTarget();
                break;
        }
    }
}

bool DrawRecording::drawsSameAs(const DrawRecording& other) const {
    // The size checks also guard the std::equal calls below, which take no end for the second
    // range and would read past a shorter one.
    if (!followed_ || !other.followed_ || !(outputSize_ == other.outputSize_) ||
        calls_.size() != other.calls_.size() || vertices_.size() != other.vertices_.size() ||
        indices_ != other.indices_) {
        return false;
    }
    // Calls of the same counts in the same order start at the same vertices and indices.
    return std::equal(calls_.begin(), calls_.end(), other.calls_.begin()) &&
           std::equal(vertices_.begin(), vertices_.end(), other.vertices_.begin(), sameVertex);
}

}  // namespace engine
