#pragma once

#include <deque>
#include <string>

#include "engine/base/color.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

/// A fading ribbon left behind by the node as it moves: a point is added whenever the node's position has
/// moved at least the minimum segment, and each point fades out over the fade time. The ribbon lies in the
/// parent's space, so it stays where it was drawn while the node moves on.
class MotionStreak final : public Node {
public:
    /// A streak whose points fade in `fadeSeconds`, `minSegment` apart (parent units), `strokeWidth` wide,
    /// tinted `color`, showing a picture found through the search paths (the placeholder when missing).
    static MotionStreak* create(float fadeSeconds, float minSegment, float strokeWidth, const Color3B& color,
                                const std::string& textureFile);
    bool init() override { return true; }

    /// Ages the points by `seconds` and adds the node's position when it moved far enough; called every
    /// frame while the node runs.
    void update(double seconds);
    /// Forgets the ribbon.
    void reset() { points_.clear(); }
    /// Points of the ribbon, the node's position not counted.
    std::size_t getPointCount() const { return points_.size(); }
    Texture* getTexture() const { return texture_.get(); }

    void onEnter() override;
    void draw(Renderer& renderer, const DrawState& state) override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    MotionStreak(float fadeSeconds, float minSegment, float strokeWidth)
        : fadeSeconds_(fadeSeconds), minSegment_(minSegment), strokeWidth_(strokeWidth) {}
    ~MotionStreak() override;

    struct Point {
        Vec2 position;  ///< parent units
        float age = 0;  ///< seconds
    };

    float fadeSeconds_;
    float minSegment_;
    float strokeWidth_;
    RefPtr<Texture> texture_;
    std::deque<Point> points_;  ///< oldest first
};

}  // namespace engine
