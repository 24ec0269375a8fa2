#pragma once

#include <utility>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"
#include "game/base/singleton.h"

namespace engine {
class Sprite;
}  // namespace engine

/// Where the tapping hand sits on its target; any other value acts as HEAD_AT_POSITION.
enum HEADPOSITION {
    HEAD_AT_POSITION = 1,
    HEAD_BOTTOM_LEFT = 4,
    HEAD_RIGHT = 6,
    HEAD_CENTER = 8,
};

/// The hint hands and guide markers, shown above everything on the effect layer.
class HeadManager final : public Singleton<HeadManager> {
public:
    HeadManager(const HeadManager&) = delete;
    HeadManager& operator=(const HeadManager&) = delete;

    /// Clears the other hands and the guide markers, then taps on the node at the given spot.
    void addClickHead(engine::Node* node, HEADPOSITION position);
    /// Removes the tapping hand.
    void removeClickHead();
    /// Slides a hand from the node's world position to a world point (window pixels).
    void addMoveHead(engine::Node* node, const engine::Vec2& to);
    /// Clears the other hands and the guide markers, then slides a hand between two world points, 3 s a
    /// slide.
    void addMoveHead(const engine::Vec2& from, const engine::Vec2& to);
    /// Slides a hand between the world positions of two nodes.
    void addMoveHead(engine::Node* from, engine::Node* to);
    /// Walks a hand along world points, 0.3 s a leg; an empty path shows nothing.
    void addMoveHead(const std::vector<engine::Vec2>& path);
    /// Removes the sliding hand.
    void removeMoveHead();
    /// Shows or hides the sliding hand when there is one.
    void setMoveHeadVisible(bool visible);
    /// Adds a bouncing marker over the node, tagged with the node's tag; other hints stay.
    void addGuideHead(engine::Node* node);
    /// Removes the marker over that node; markers over other nodes stay, whatever their tags.
    void removeGuideHead(engine::Node* node);
    /// Removes every marker.
    void removeGuideHead();
    /// Circles a hand round the node, 0.1 s a leg; replaces an earlier circling hand.
    void addCircleHead(engine::Node* node);
    /// Removes the circling hand.
    void removeCircleHead();

    static constexpr float kTapFrameSeconds = 0.3f;
    static constexpr float kSlideSeconds = 3.0f;
    static constexpr float kPathLegSeconds = 0.3f;
    static constexpr float kGuideJumpSeconds = 0.8f;
    /// Height of the marker's jump, window pixels.
    static constexpr float kGuideJumpHeight = 50.0f;
    static constexpr float kGuideScaleFactor = 0.5f;
    static constexpr float kCircleLegSeconds = 0.1f;

private:
    friend class Singleton<HeadManager>;
    HeadManager() = default;
    /// Removes the effect layer's first child of that name, stopping its actions.
    static void removeHint(const char* name);
    /// A hint sprite of the picture at the small screen scale, named, anchored and placed.
    static engine::Sprite* makeHint(const char* picture, const char* name, const engine::Vec2& anchor,
                                    const engine::Vec2& position);
    /// Forgets the markers no longer on the effect layer.
    void forgetGoneGuides();

    /// Each guide marker with the node it stands over.
    std::vector<std::pair<engine::RefPtr<engine::Node>, engine::RefPtr<engine::Node>>> guides_;
};
