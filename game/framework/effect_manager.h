#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "game/base/singleton.h"

namespace engine {
class Node;
}

/// The small feedback effects every screen shares: squash, pop, rocking, sparkles, tool fly-in and flash.
class EffectManager final : public Singleton<EffectManager> {
public:
    EffectManager(const EffectManager&) = delete;
    EffectManager& operator=(const EffectManager&) = delete;

    /// Press squash of 0.3 s ending at the resting scale (sx, sy); stops the node's other actions first.
    void playToFlatToInit(engine::Node* node, float sx, float sy);
    /// Pop to 1.2 times (sx, sy) and back, 0.2 s each way; stops the node's other actions first.
    void playToBigToSmall(engine::Node* node, float sx, float sy);
    /// Rocks the node between -15 and +15 degrees for ever, 0.5 s a swing; a rocking already running is
    /// replaced, other actions go on.
    void playShake(engine::Node* node);
    /// One of the three sparkle particles at the node's world position, with "dress.mp3".
    void addDressUpPar(engine::Node* node);
    /// Flies the node in over 1 s from the nearer side of the design width, then rocks it; a rocking left
    /// from an earlier entrance stops, other actions go on.
    void addToolEffect(engine::Node* node);
    /// The camera flash over the whole window (0.2 s), with the shutter sound.
    void addPrintScreen();
    /// Settles from 1.1 times the node's scale back to it in 0.2 s.
    void playByBigToSmall(engine::Node* node);
    /// Dips to 0.8 times the node's scale and back, 0.2 s each way.
    void playToSmallToBig(engine::Node* node);
    /// Grows from nothing to the node's scale in 0.5 s.
    void playBySmallToBig(engine::Node* node);
    /// Shrinks the node to nothing in 0.5 s.
    void PlayToSmall(engine::Node* node);
    /// Narrows to 0.8 times its width and back, 0.2 s each way.
    void playToFineToWide(engine::Node* node);
    /// Jumps in place for ever: 50 points high every 0.5 s.
    void playJump(engine::Node* node);
    /// The little stars of an opening at the node's world position, with "lingling.mp3".
    void addOpenPar(engine::Node* node);
    /// A label of the text in "shu.fnt" flying from one window point to another in 0.5 s.
    void addFlyLabel(const std::string& text, const engine::Vec2& from, const engine::Vec2& to);

    static constexpr float kSquashStepSeconds = 0.1f;
    static constexpr float kSquashWideX = 1.1f, kSquashFlatY = 0.7f;
    static constexpr float kSquashNarrowX = 0.9f, kSquashTallY = 1.1f;
    static constexpr float kPopSeconds = 0.2f;
    static constexpr float kPopFactor = 1.2f;
    static constexpr float kShakeSwingSeconds = 0.5f;
    static constexpr float kShakeDegrees = 15.0f;
    /// Tag of the endless rocking, so a second one replaces the first.
    static constexpr int kShakeActionTag = 1251;
    static constexpr int kSparkleKinds = 3;
    static constexpr float kToolFlyInSeconds = 1.0f;
    /// The fly-in comes from one design width away, on the side nearer to the tool (design points).
    static constexpr float kToolFlyInDistance = 680.0f;
    static constexpr float kToolFlyInMiddleX = 340.0f;
    static constexpr float kFlashStepSeconds = 0.05f;
    static constexpr int kFlashLowOpacity = 100;
    static constexpr int kFlashHighOpacity = 255;
    static constexpr float kSettleFromFactor = 1.1f;
    static constexpr float kDipFactor = 0.8f;
    static constexpr float kGrowSeconds = 0.5f;
    static constexpr float kJumpSeconds = 0.5f;
    static constexpr float kJumpHeight = 50.0f;
    static constexpr float kFlyLabelSeconds = 0.5f;

private:
    friend class Singleton<EffectManager>;
    EffectManager() = default;
};
