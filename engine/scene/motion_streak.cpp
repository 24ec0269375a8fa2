/*
 * Draws a ribbon along the path a node has taken. Entering the scene starts a per-frame update
 * that ages the stored points, drops expired ones and appends the current position when it is far
 * enough from the last. Drawing turns the points into a strip of triangles and leaves them
 * unchanged.
 */
#include "engine/scene/motion_streak.h"

#include <cmath>
#include <vector>

#include "engine/base/log.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/render/texture_cache.h"

namespace engine {
namespace {
const char* const kUpdateKey = "motion_streak_update";
}  // namespace

MotionStreak* MotionStreak::create(float fadeSeconds, float minSegment, float strokeWidth,
                                   const Color3B& color, const std::string& textureFile) {
    MotionStreak* streak = createAutoreleased<MotionStreak>(fadeSeconds, minSegment, strokeWidth);
    if (streak == nullptr) return nullptr;
    streak->setColor(color);
    Texture* texture = TextureCache::getInstance().addImage(textureFile);
    if (texture == nullptr) {
        Log::warning("STREAK [" + textureFile + "]", "picture not found; showing the placeholder");
        texture = TextureCache::getInstance().getPlaceholderTexture();
    }
    streak->texture_ = texture;
    return streak;
}

void MotionStreak::onEnter() {
    Node::onEnter();
    schedule([this](double seconds) { update(seconds); }, 0, kUpdateKey);
}

void MotionStreak::update(double seconds) {
    const auto step = static_cast<float>(seconds);
    // All points age by the same step and new ones join at the back with age 0, so expired points
    // are always at the front. With a fade of 0.5, age 0.48 plus 0.05 is dropped.
    for (Point& point : points_) point.age += step;
    while (!points_.empty() && !(points_.front().age < fadeSeconds_)) points_.pop_front();
    const Vec2 here = getPosition();
    if (points_.empty() || points_.back().position.distance(here) >= minSegment_)
        points_.push_back({here, 0});
}

void MotionStreak::draw(Renderer& renderer, const DrawState& state) {
    std::vector<Point> path(points_.begin(), points_.end());
    // Joins the ribbon to the node while it is still within the minimum segment of the last point.
    if (path.empty() || path.back().position != getPosition()) path.push_back({getPosition(), 0});
    if (path.size() < 2 || state.opacity == 0 || !(fadeSeconds_ > 0)) return;
    // The inverse cancels the node's own transform, leaving the parent's.
    const AffineTransform parentToWorld = state.nodeToWorld.after(getNodeToParentTransform().inverted());
    std::vector<Vertex> vertices;
    std::vector<int> indices;
    const std::size_t last = path.size() - 1;
    for (std::size_t i = 0; i <= last; ++i) {
        // An inner point takes its direction from both neighbours, an end point from its only one:
        // along (10, 0) with width 4 gives side (0, 2).
        const Vec2 along = path[i == last ? last : i + 1].position - path[i == 0 ? 0 : i - 1].position;
        const float length = along.length();
        const Vec2 side = length > 0 ? Vec2(-along.y, along.x) * (strokeWidth_ / 2 / length) : Vec2();
        const float life = std::max(0.0f, 1 - path[i].age / fadeSeconds_);
        const Color4B color{state.color.r, state.color.g, state.color.b,
                            static_cast<std::uint8_t>(std::lround(life * state.opacity))};
        const float v = static_cast<float>(i) / static_cast<float>(last);
        vertices.push_back(Vertex{parentToWorld.apply(path[i].position - side), Vec2(0, v), color});
        vertices.push_back(Vertex{parentToWorld.apply(path[i].position + side), Vec2(1, v), color});
        if (i == last) continue;
        // Each point owns two vertices, so i = 1 gives the triangles 2, 3, 4 and 4, 3, 5.
        const int first = static_cast<int>(2 * i);
        for (int offset : {0, 1, 2, 2, 1, 3}) indices.push_back(first + offset);
    }
    renderer.drawTriangles(texture_.get(), vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()), BlendMode::Alpha);
}

MotionStreak::~MotionStreak() = default;

}  // namespace engine
