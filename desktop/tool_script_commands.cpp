/*
 * Turns script commands into touches queued on the director. The commands share one finger record,
 * and each touch also steps a frame, so the drag copy has reacted before the next position is
 * worked out. Aiming commands go through readAim for their arguments and aimAt for the movement.
 * "hold" must come before "aim", "aim-through" and "release", while "swipe" makes its own press
 * and lift and refuses to start with a finger held.
 */
#include "desktop/tool_script_commands.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "desktop/node_path.h"
#include "desktop/script_driver.h"
#include "engine/app/director.h"
#include "engine/event/event.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace desktop {
namespace {

using engine::Director;
using engine::Vec2;
using Phase = engine::Event::TouchPhase;

// The floating copy a drag shows, as the play framework names it.
constexpr const char* kDragCopyPath = "drop_view";
constexpr double kDefaultAimSeconds = 0.5;
constexpr double kDefaultStepSeconds = 0.2;

// `at` is the last position sent and stays set after a lift; fingerFor measures the copy's offset
// from it.
struct Finger {
    Vec2 at;
    bool down = false;
};

engine::Node* scene() {
    return Director::getInstance()->getRunningScene();
}

// The whole text must be a finite number: "0.5x", "inf" and empty text fail. `value` is written
// even on failure, so callers check the result first.
bool parseNumber(const std::string& text, double* value) {
    char* end = nullptr;
    *value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(*value);
}

Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
}

// One call costs one frame. The position is recorded before the frame runs, so it matches where
// the copy is afterwards.
void touch(Finger& finger, Phase phase, const Vec2& at) {
    finger.at = at;
    Director::getInstance()->queueTouch(phase, at);
    Director::getInstance()->stepFrame();
}

// Where the finger must be for the copy's point (fx, fy) to lie on the target; the target itself while no
// copy is being dragged.
Vec2 fingerFor(const Finger& finger, const Vec2& target, const Vec2& fraction) {
    engine::Node* copy = findNodeByPath(scene(), kDragCopyPath);
    if (copy == nullptr || !copy->isVisible()) return target;
    const engine::Size size = copy->getContentSize();
    const Vec2 point = copy->convertToWorldSpace(Vec2(fraction.x * size.width, fraction.y * size.height));
    // Keeps the copy's present offset from the finger. With the finger at (100, 100), the copy's
    // point at (130, 80) and the target at (300, 200), the finger must go to (270, 220).
    return target - (point - finger.at);
}

void aimAt(Finger& finger, const Vec2& target, const Vec2& fraction, double seconds) {
    const Vec2 from = finger.at;
    const double frameSeconds = Director::getInstance()->getAnimationInterval();
    // At 1/60 s a frame, 0.5 s makes 30 moves; the minimum of one means that even 0 seconds
    // reaches the goal.
    const int moves = std::max(1, static_cast<int>(std::lround(seconds / frameSeconds)));
    for (int i = 1; i <= moves; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(moves);
        // The goal is worked out anew for every move, because the copy may appear or shift under
        // the finger on the way. At t = 1 the start point cancels out and the finger lands on the
        // latest goal.
        touch(finger, Phase::Moved, from + (fingerFor(finger, target, fraction) - from) * t);
    }
}

// Shared argument check of the aiming commands. `error` must not be null; the comma expressions
// fill it and return false. The node is looked up last, so bad numbers are reported before a bad
// path.
bool readAim(const ScriptDriver::Arguments& args, const char* usage, double defaultSeconds,
             engine::Node** node, Vec2* fraction, double* seconds, std::string* error) {
    if (args.size() < 3 || args.size() > 4) return *error = std::string("usage: ") + usage, false;
    double fx = 0, fy = 0;
    if (!parseNumber(args[1], &fx) || !parseNumber(args[2], &fy)) return *error = "bad fractions", false;
    *fraction = Vec2(static_cast<float>(fx), static_cast<float>(fy));
    *seconds = defaultSeconds;
    if (args.size() == 4 && (!parseNumber(args[3], seconds) || *seconds < 0))
        return *error = "bad duration", false;
    *node = findNodeByPath(scene(), args[0], error);
    return *node != nullptr;
}

}  // namespace

void addToolScriptCommands(ScriptDriver& driver) {
    // Each command's closure holds a share of the finger, which keeps it alive after this function
    // returns.
    auto finger = std::make_shared<Finger>();
    driver.addCommand("hold", [finger](const ScriptDriver::Arguments& args, std::string* error) {
        if (args.size() != 1) return *error = "usage: hold PATH", false;
        engine::Node* node = findNodeByPath(scene(), args[0], error);
        if (node == nullptr) return false;
        // A finger still held is lifted first, where it is, so each press is preceded by the end
        // of the last one.
        if (finger->down) touch(*finger, Phase::Ended, finger->at);
        finger->down = true;
        touch(*finger, Phase::Began, centreOf(node));
        return true;
    });
    driver.addCommand("aim", [finger](const ScriptDriver::Arguments& args, std::string* error) {
        engine::Node* node = nullptr;
        Vec2 fraction;
        double seconds = 0;
        if (!readAim(args, "aim PATH FX FY [S]", kDefaultAimSeconds, &node, &fraction, &seconds, error))
            return false;
        if (!finger->down) return *error = "aim: no finger is held", false;
        aimAt(*finger, centreOf(node), fraction, seconds);
        return true;
    });
    driver.addCommand("aim-through", [finger](const ScriptDriver::Arguments& args, std::string* error) {
        engine::Node* node = nullptr;
        Vec2 fraction;
        double seconds = 0;
        if (!readAim(args, "aim-through PATH FX FY [S]", kDefaultStepSeconds, &node, &fraction, &seconds,
                     error))
            return false;
        if (!finger->down) return *error = "aim-through: no finger is held", false;
        // The children are read first: what the aim sets off may take the node away.
        std::vector<Vec2> targets;
        // Middles are kept as world points, so children that move during the aim are not followed.
        // Three children at the default pace take about 0.6 s; a node with none succeeds without
        // moving.
        for (engine::Node* child : node->getChildren()) targets.push_back(centreOf(child));
        for (const Vec2& target : targets) aimAt(*finger, target, fraction, seconds);
        return true;
    });
    driver.addCommand("swipe", [finger](const ScriptDriver::Arguments& args, std::string* error) {
        engine::Node* node = nullptr;
        Vec2 fraction;
        double seconds = 0;
        if (!readAim(args, "swipe PATH FX FY [S]", kDefaultAimSeconds, &node, &fraction, &seconds, error))
            return false;
        if (finger->down) return *error = "swipe: a finger is held", false;
        const engine::Size size = node->getContentSize();
        const Vec2 from = centreOf(node);
        // The fractions count from the middle: on a box 200 wide, FX 0.25 goes from x = 100 to x =
        // 150. The end is fixed before the press, so a node that scrolls along does not shift it.
        const Vec2 to = node->convertToWorldSpace(
            Vec2((0.5f + fraction.x) * size.width, (0.5f + fraction.y) * size.height));
        touch(*finger, Phase::Began, from);
        aimAt(*finger, to, Vec2(), seconds);
        touch(*finger, Phase::Ended, to);
        return true;
    });
    driver.addCommand("release", [finger](const ScriptDriver::Arguments& args, std::string* error) {
        if (!args.empty()) return *error = "usage: release", false;
        if (!finger->down) return *error = "release: no finger is held", false;
        // Cleared before the frame runs, so another "release" without a new "hold" is refused.
        finger->down = false;
        touch(*finger, Phase::Ended, finger->at);
        return true;
    });
}

}  // namespace desktop
