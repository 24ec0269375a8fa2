#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {
class Image;
class Label;
class Node;
class Sprite;
}  // namespace engine

/// What the promotion views share: the turning spinner, an icon drawn under its frame, the draw of random
/// list indices without repeats and names cut to fit a label.
class AppIconHelper final {
public:
    AppIconHelper() = delete;

    /// A spinner named "app_loading" added to `parent` at `position` (parent space): scale 0.5, turning once
    /// every 8 s for ever.
    static engine::Sprite* addSpinner(engine::Node* parent, const engine::Vec2& position);
    /// A sprite of the icon added to `frame` at z -1, centred, stretched over the frame's size; with
    /// `sizePlusOne` each side is divided by the picture's size plus one.
    static engine::Sprite* addIcon(engine::Node* frame, const engine::Image& image, bool sizePlusOne = false);
    /// Indices 0 to count - 1, in order.
    static std::vector<int> fullBag(std::size_t count);
    /// A random value taken out of the bag, or -1 when it is empty.
    static int drawFromBag(std::vector<int>& bag);
    /// The text cut to at most `maxBytes` bytes, never inside a UTF-8 character.
    static std::string cutName(const std::string& text, std::size_t maxBytes);
    /// Shows an app's name on `label` in one line no wider than `width` (in the label's parent space): the
    /// name is cut to kMaxNameBytes before any text is made of it, its control characters shown as spaces,
    /// then cut at a character and ended with "…" until it fits.
    static void showName(engine::Label* label, const std::string& name, float width);
    /// The width a slot's name may take in the slot's own space: the slot's width, or its frame "kuang"'s
    /// when the slot has no size of its own.
    static float nameWidthOf(const engine::Node* slot);
    /// The point of `node`'s parent space at `from`'s position, as a child of `into` sees it.
    static engine::Vec2 positionIn(const engine::Node* into, const engine::Node* from);
    /// Whether a promotion view that hides the banner is still open: the exit dialog, a more-apps panel or
    /// the you-may-also-like popup under `parent`, or the popup on the UI layer.
    static bool isPromotionOpen(const engine::Node* parent);
    /// Runs `poll` on `view` every `seconds` by an action tagged `tag`, until the view stops that action.
    static void startPoll(engine::Node* view, int tag, double seconds, std::function<void()> poll);
    /// Puts `view` a window's width to the left and slides it to (0, 0) in `seconds`, easing out past it.
    static void slideInFromLeft(engine::Node* view, double seconds);
    /// The child named `name`; null with a log line naming `file` when there is none.
    static engine::Node* childOf(engine::Node* parent, const char* name, const char* file);

    static constexpr const char* kSpinnerPicture = "yinsizhengcekuang/video_loading.png";
    static constexpr const char* kSpinnerName = "app_loading";
    static constexpr float kSpinnerScale = 0.5f;
    static constexpr double kSpinnerTurnSeconds = 8;
    /// Opacity of the more-apps panel's and the popup's spinners.
    static constexpr int kSpinnerOpacity = 155;
    /// More than any promotion cell can show of a name.
    static constexpr std::size_t kMaxNameBytes = 96;
    static constexpr const char* kEllipsis = "\u2026";
};
