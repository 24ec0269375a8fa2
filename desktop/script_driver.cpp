/*
 * Plays a text script against the running game: each line is split into words, the first word
 * picks a command from a map, and the rest are its arguments. Commands look nodes up by path in
 * the current scene, turn them into window points and send touches, and each touch is followed by
 * one frame so that the game has handled it before the next step. The finger's place, its down
 * state and the working-point offset last from one line to the next, which lets press, tip,
 * move-to and release build one touch together. The first failing line ends the run.
 */
#include "desktop/script_driver.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "desktop/node_path.h"
#include "desktop/scene_dump.h"
#include "desktop/shot_png.h"
#include "desktop/touch_cover.h"
#include "engine/app/director.h"
#include "engine/event/event.h"
#include "engine/render/image.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace desktop {
namespace {

using engine::Director;
using engine::Vec2;
using Phase = engine::Event::TouchPhase;

// The whole text must be a number: strtod stops at the first character it cannot use, so "12x"
// leaves `end` before the terminator and fails. Empty text would pass that test and is refused
// apart; infinities, NaN and overflowing input such as "1e999" fail the finite test. `value` is
// written even on failure.
bool parseNumber(const std::string& text, double* value) {
    char* end = nullptr;
    *value = std::strtod(text.c_str(), &end);
    return !text.empty() && *end == '\0' && std::isfinite(*value);
}

// A drag's time: from 0 up to a bound that keeps a mistyped number from playing for hours.
bool parseDragSeconds(const std::string& text, double* seconds) {
    return parseNumber(text, seconds) && *seconds >= 0 && *seconds <= ScriptDriver::kMostDragSeconds;
}

// A wait's time: from 0 up to a bound, since a huge one would keep the run from ever ending.
bool parseWaitSeconds(const std::string& text, double* seconds) {
    return parseNumber(text, seconds) && *seconds >= 0 && *seconds <= ScriptDriver::kMostWaitSeconds;
}

// `point` is left alone unless both numbers parse.
bool parsePoint(const std::string& x, const std::string& y, Vec2* point) {
    double px = 0, py = 0;
    if (!parseNumber(x, &px) || !parseNumber(y, &py)) return false;
    *point = Vec2(static_cast<float>(px), static_cast<float>(py));
    return true;
}

// Both bounds are inclusive, so equal ones ask for an exact count. Commands call this before they
// index `args`.
bool needArguments(const ScriptDriver::Arguments& args, std::size_t least, std::size_t most,
                   const char* usage, std::string* error) {
    if (args.size() >= least && args.size() <= most) return true;
    *error = std::string("usage: ") + usage;
    return false;
}

// Runs of whitespace separate words and there is no quoting, so a node path or file name with a
// space in it cannot be given.
ScriptDriver::Arguments splitWords(const std::string& line) {
    std::istringstream words(line);
    ScriptDriver::Arguments result;
    for (std::string word; words >> word;) result.push_back(word);
    return result;
}

// A "#" at the start of a word begins a comment; inside a word ("name#3") it picks a tag.
std::string stripComment(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i) {
        // The cast matters for bytes above 127, as in UTF-8 text: isspace is undefined for
        // negative values other than EOF.
        if (line[i] == '#' && (i == 0 || std::isspace(static_cast<unsigned char>(line[i - 1]))))
            return line.substr(0, i);
    }
    return line;
}

// A window point in whole pixels, for messages.
std::string formatWhole(float value) {
    return std::to_string(std::lround(value));
}

std::string formatPoint(const Vec2& point) {
    return "(" + formatWhole(point.x) + ", " + formatWhole(point.y) + ")";
}

// Asked anew at each use, because any frame played in between may have changed the running scene.
engine::Node* scene() {
    return Director::getInstance()->getRunningScene();
}

}  // namespace

// Until setClock replaces it, the clock hands the whole duration to the director as a single step.
ScriptDriver::ScriptDriver(ScreenQuery screen)
    : clock_([](double seconds) { Director::getInstance()->step(seconds); }), screen_(std::move(screen)) {
    using Member = bool (ScriptDriver::*)(const Arguments&, std::string*);
    const std::pair<const char*, Member> table[] = {
        {"wait", &ScriptDriver::wait},
        {"tap", &ScriptDriver::tap},
        {"tap-at", &ScriptDriver::tapAt},
        {"tap-covered", &ScriptDriver::tapCovered},
        {"drag", &ScriptDriver::drag},
        {"drag-to", &ScriptDriver::dragTo},
        {"drag-through", &ScriptDriver::dragThrough},
        {"press", &ScriptDriver::press},
        {"move-to", &ScriptDriver::moveTo},
        {"move-through", &ScriptDriver::moveThrough},
        {"release", &ScriptDriver::release},
        {"tip", &ScriptDriver::tip},
        {"rub", &ScriptDriver::rub},
        {"drag-out", &ScriptDriver::dragOut},
        {"swipe", &ScriptDriver::swipe},
        {"sweep", &ScriptDriver::sweep},
        {"down", &ScriptDriver::down},
        {"move", &ScriptDriver::move},
        {"up", &ScriptDriver::up},
        {"key", &ScriptDriver::key},
        {"shot", &ScriptDriver::shot},
        {"dump", &ScriptDriver::dump},
        {"expect-visible", &ScriptDriver::expectVisible},
        {"expect-hidden", &ScriptDriver::expectHidden},
        {"expect-missing", &ScriptDriver::expectMissing},
        {"expect-screen", &ScriptDriver::expectScreen},
        {"quit", &ScriptDriver::quit},
    };
    for (const auto& [name, member] : table) {
        // The closure holds `this`, so the driver must stay alive and in place while its commands
        // are used. `member = member` is there because C++17 does not let a lambda capture a
        // structured binding directly.
        commands_[name] = [this, member = member](const Arguments& args, std::string* error) {
            return (this->*member)(args, error);
        };
    }
}

void ScriptDriver::addCommand(const std::string& name, Command command) {
    commands_[name] = std::move(command);
}

std::optional<std::string> ScriptDriver::readScriptFile(const std::string& path, std::string* error) {
    std::error_code ignored;
    // Tested first because on some systems a folder opens like a file and fails only when read.
    // The error_code overload keeps the test from throwing.
    if (std::filesystem::is_directory(path, ignored)) {
        *error = path + " is a folder, not a script file";
        return std::nullopt;
    }
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // The test is on `in`, not on `text`: inserting an empty buffer sets the fail bit of `text`
    // only, so an empty file counts as a valid script with no commands.
    if (!in || in.bad()) {
        *error = "cannot read the script file " + path;
        return std::nullopt;
    }
    return text.str();
}

int ScriptDriver::run(const std::string& scriptText, const std::string& scriptName, std::ostream& errors) {
    std::istringstream lines(scriptText);
    int number = 0;
    for (std::string line; std::getline(lines, line);) {
        // Blank and comment lines count too, so the number in a message matches the line in an
        // editor.
        ++number;
        std::string error;
        if (!runLine(line, &error)) {
            errors << scriptName << ":" << number << ": " << error << "\n";
            return 1;
        }
        // Looked at only after a line has succeeded, so the line with "quit" is the last one to
        // run.
        if (quit_) break;
    }
    return 0;
}

bool ScriptDriver::runLine(const std::string& line, std::string* error) {
    // Files are read in binary mode, so a line may still end in a carriage return; splitWords
    // drops it as whitespace.
    Arguments words = splitWords(stripComment(line));
    if (words.empty()) return true;
    const std::string name = words.front();
    words.erase(words.begin());
    auto it = commands_.find(name);
    if (it == commands_.end()) {
        *error = "unknown command \"" + name + "\"";
        return false;
    }
    return it->second(words, error);
}

// Touches ---------------------------------------------------------------------------------------------------

void ScriptDriver::advanceFrame() {
    advance(Director::getInstance()->getAnimationInterval());
}

// The touch is only queued, so a frame has to be played for the game to receive it. The finger's
// state is recorded after that frame, and every command that touches the window goes through here,
// which keeps finger_ and fingerDown_ in step with what was sent.
void ScriptDriver::touch(Phase phase, const Vec2& location) {
    Director::getInstance()->queueTouch(phase, location);
    advanceFrame();
    finger_ = location;
    fingerDown_ = phase == Phase::Began || phase == Phase::Moved;
    // The working-point offset belongs to one touch, so an ended or cancelled touch clears it and
    // the next begins without one.
    if (!fingerDown_) tipOffset_ = Vec2();
}

bool ScriptDriver::checkOnWindow(const Aim& aim, std::string* error) {
    if (isOnWindow(aim.point)) return true;
    const engine::Size window = Director::getInstance()->getWinSize();
    *error = aim.what + " lies off the window: the finger would be at " + formatPoint(aim.point) +
             ", outside its " + formatWhole(window.width) + " x " + formatWhole(window.height);
    return false;
}

bool ScriptDriver::checkAllOnWindow(const std::vector<Aim>& aims, std::string* error) {
    // all_of stops at the first aim that fails, so the message names the earliest bad point.
    return std::all_of(aims.begin(), aims.end(),
                       [error](const Aim& aim) { return checkOnWindow(aim, error); });
}

// The window and scroll view tests come before any touch, so their refusals leave the game
// untouched. The cover test can refuse only after the touch has begun and been played for a frame.
bool ScriptDriver::putFingerOn(const Aim& aim, std::string* error) {
    if (!checkOnWindow(aim, error)) return false;
    if (const engine::Node* view =
            aim.node != nullptr ? findHidingScrollView(aim.node, aim.point) : nullptr) {
        *error = aim.what + " lies outside the shown part of \"" + describeNode(view) +
                 "\": the finger would be at " + formatPoint(aim.point);
        return false;
    }
    // Taken before the touch, since the frame that delivers it runs game code that may alter the
    // tree.
    const std::vector<const engine::Node*> lineage = lineageOf(aim.node);
    touch(Phase::Began, aim.point);
    const engine::Node* cover = findCoveringNode(lineage, aim.point);
    if (cover == nullptr) return true;
    // Without this the finger would stay down after a failed command.
    touch(Phase::Cancelled, aim.point);
    *error = aim.what + " lies under \"" + describeNode(cover) + "\", which takes the touch first";
    return false;
}

// `aims` must hold at least one entry. With a single one, as "tap" passes, there are no moves: the
// finger goes down and up at the same point, which takes two frames. Only the first aim gets the
// scroll view and cover tests; the others need only lie on the window.
bool ScriptDriver::stroke(const std::vector<Aim>& aims, double seconds, std::string* error) {
    if (!checkAllOnWindow(aims, error) || !putFingerOn(aims.front(), error)) return false;
    moveAlongAims(std::vector<Aim>(aims.begin() + 1, aims.end()), seconds);
    touch(Phase::Ended, aims.back().point);
    return true;
}

void ScriptDriver::moveAlongAims(const std::vector<Aim>& aims, double seconds) {
    std::vector<Vec2> points;
    for (const Aim& aim : aims) points.push_back(aim.point);
    moveAlong(points, seconds);
}

// Shares the moves out among the legs by length, which is what keeps the speed even. With a frame
// of 1/60 s, 0.5 s gives 30 moves; legs of 100 and 200 pixels then get 10 and 20. Each leg is
// rounded by itself, so the time played can differ a little from `seconds`. An empty list does
// nothing.
void ScriptDriver::moveAlong(const std::vector<Vec2>& points, double seconds) {
    float length = 0;
    Vec2 from = finger_;
    for (const Vec2& to : points) {
        length += (to - from).length();
        from = to;
    }
    const double frameSeconds = Director::getInstance()->getAnimationInterval();
    const double totalMoves = seconds / frameSeconds;
    for (const Vec2& to : points) {
        // touch() updates finger_, so each leg starts where the one before it ended.
        const Vec2 start = finger_;
        // When no point is away from the finger the length is zero and cannot be divided by, so
        // each leg gets an equal share: with three points and 30 moves, 10 each.
        const double share =
            length > 0 ? (to - start).length() / length : 1.0 / static_cast<double>(points.size());
        // At least one move, so that every point is reached even with a duration of 0 or a very
        // short leg.
        const int moves = std::max(1, static_cast<int>(std::lround(totalMoves * share)));
        for (int i = 1; i <= moves; ++i) {
            // `i` runs from 1, so no move repeats the starting point and the last one, with t = 1,
            // lands on the target.
            const float t = static_cast<float>(i) / static_cast<float>(moves);
            touch(Phase::Moved, start + (to - start) * t);
        }
    }
}

// The fractions are not clamped, so values below 0 or above 1 give points outside the node's box;
// "drag-out" relies on this. With `lessTip` the offset is taken off the finger's point so that the
// tool's working point lands on the target: offset (10, -20) and target (300, 200) put the finger
// at (290, 220).
bool ScriptDriver::findAim(const std::string& path, float fx, float fy, bool lessTip, Aim* aim,
                           std::string* error) const {
    engine::Node* node = findNodeByPath(scene(), path, error);
    if (node == nullptr) return false;
    const engine::Size size = node->getContentSize();
    const Vec2 point = node->convertToWorldSpace(Vec2(size.width * fx, size.height * fy));
    *aim = Aim{node, "\"" + path + "\"", lessTip ? point - tipOffset_ : point};
    return true;
}

bool ScriptDriver::findCentreAim(const std::string& path, bool lessTip, Aim* aim, std::string* error) const {
    return findAim(path, 0.5f, 0.5f, lessTip, aim, error);
}

// The offset is taken off without a flag. With no finger down it has been cleared by touch(), so a
// "drag-through" that starts a new touch gets the plain centres.
bool ScriptDriver::findChildAims(const std::string& path, std::vector<Aim>* aims, std::string* error) const {
    engine::Node* node = findNodeByPath(scene(), path, error);
    if (node == nullptr) return false;
    aims->clear();
    for (const engine::Node* child : node->getChildren()) {
        const engine::Size size = child->getContentSize();
        const Vec2 centre = child->convertToWorldSpace(Vec2(size.width / 2, size.height / 2));
        // The number is taken before the push, so children count from 1 in messages.
        aims->push_back(Aim{child, "child " + std::to_string(aims->size() + 1) + " of \"" + path + "\"",
                            centre - tipOffset_});
    }
    // The comma expression stores the message and then returns false; the commands below use the
    // same form.
    if (aims->empty()) return *error = "\"" + path + "\" has no children", false;
    return true;
}

bool ScriptDriver::tap(const Arguments& args, std::string* error) {
    Aim aim;
    if (!needArguments(args, 1, 1, "tap PATH", error) || !findCentreAim(args[0], false, &aim, error))
        return false;
    return stroke({aim}, 0, error);
}

// The reverse of "tap": it succeeds only when something else takes the touch first, and that
// something belongs to the node at BY-PATH.
bool ScriptDriver::tapCovered(const Arguments& args, std::string* error) {
    Aim aim;
    if (!needArguments(args, 2, 2, "tap-covered PATH BY-PATH", error) ||
        !findCentreAim(args[0], false, &aim, error) || !checkOnWindow(aim, error)) {
        return false;
    }
    const engine::Node* by = findNodeByPath(scene(), args[1], error);
    if (by == nullptr) return false;
    touch(Phase::Began, aim.point);
    // The cover is looked for while the finger is still down; the finger is then lifted before the
    // verdict, so success and failure both leave it up.
    const engine::Node* cover = findCoveringNode(lineageOf(aim.node), aim.point);
    touch(Phase::Ended, aim.point);
    const std::vector<const engine::Node*> coverLineage = lineageOf(cover);
    // `by` is sought in the cover's lineage instead of being compared with the cover itself, so
    // BY-PATH need not name the exact node that takes the touch.
    if (cover != nullptr && std::find(coverLineage.begin(), coverLineage.end(), by) != coverLineage.end())
        return true;
    *error = aim.what + (cover == nullptr
                             ? " lies under nothing that takes the touch first"
                             : " lies under \"" + describeNode(cover) + "\", not under \"" + args[1] + "\"");
    return false;
}

// Works on the bare point: unlike "tap" it tests neither the window's bounds nor what lies on top.
bool ScriptDriver::tapAt(const Arguments& args, std::string* error) {
    Vec2 point;
    if (!needArguments(args, 2, 2, "tap-at X Y", error)) return false;
    if (!parsePoint(args[0], args[1], &point)) return *error = "bad coordinates", false;
    touch(Phase::Began, point);
    touch(Phase::Ended, point);
    return true;
}

bool ScriptDriver::drag(const Arguments& args, std::string* error) {
    Aim from;
    Vec2 to;
    double seconds = kDefaultDragSeconds;
    if (!needArguments(args, 3, 4, "drag PATH X Y [S]", error) ||
        !findCentreAim(args[0], false, &from, error))
        return false;
    if (!parsePoint(args[1], args[2], &to)) return *error = "bad coordinates", false;
    if (args.size() == 4 && !parseDragSeconds(args[3], &seconds)) return *error = "bad duration", false;
    // The end point has no node, only a text to name it in a message if it lies off the window.
    return stroke({from, Aim{nullptr, "the point " + formatPoint(to), to}}, seconds, error);
}

bool ScriptDriver::dragTo(const Arguments& args, std::string* error) {
    Aim from, to;
    double seconds = kDefaultDragSeconds;
    if (!needArguments(args, 2, 3, "drag-to PATH PATH [S]", error)) return false;
    // Both ends are fixed before the finger goes down, so a target that moves during the drag is
    // aimed at where it stood at the start.
    if (!findCentreAim(args[0], false, &from, error) || !findCentreAim(args[1], false, &to, error))
        return false;
    if (args.size() == 3 && !parseDragSeconds(args[2], &seconds)) return *error = "bad duration", false;
    return stroke({from, to}, seconds, error);
}

bool ScriptDriver::dragThrough(const Arguments& args, std::string* error) {
    std::vector<Aim> aims;
    double seconds = kDefaultDragSeconds;
    if (!needArguments(args, 1, 2, "drag-through PATH [S]", error)) return false;
    if (args.size() == 2 && !parseDragSeconds(args[1], &seconds)) return *error = "bad duration", false;
    if (!findChildAims(args[0], &aims, error)) return false;
    return stroke(aims, seconds, error);
}

// Leaves the finger down on success, ready for "tip", "move-to", "rub", "sweep" and "release";
// after a refusal no touch is left open.
bool ScriptDriver::press(const Arguments& args, std::string* error) {
    Aim aim;
    if (!needArguments(args, 1, 1, "press PATH", error) || !findCentreAim(args[0], false, &aim, error))
        return false;
    return putFingerOn(aim, error);
}

bool ScriptDriver::moveTo(const Arguments& args, std::string* error) {
    Aim aim;
    double seconds = kDefaultDragSeconds;
    // Aims with the offset taken off, so after "tip" it is the tool's working point that reaches
    // the node's centre.
    if (!needArguments(args, 1, 2, "move-to PATH [S]", error) || !findCentreAim(args[0], true, &aim, error))
        return false;
    if (args.size() == 2 && !parseDragSeconds(args[1], &seconds)) return *error = "bad duration", false;
    // A move needs a touch that has begun, and moveAlong measures its path from that touch's last
    // place.
    if (!fingerDown_) return *error = "no finger down", false;
    moveAlongAims({aim}, seconds);
    return true;
}

bool ScriptDriver::moveThrough(const Arguments& args, std::string* error) {
    std::vector<Aim> aims;
    double seconds = kDefaultDragSeconds;
    if (!needArguments(args, 1, 2, "move-through PATH [S]", error)) return false;
    if (args.size() == 2 && !parseDragSeconds(args[1], &seconds)) return *error = "bad duration", false;
    if (!fingerDown_) return *error = "no finger down", false;
    if (!findChildAims(args[0], &aims, error)) return false;
    moveAlongAims(aims, seconds);
    return true;
}

bool ScriptDriver::release(const Arguments& args, std::string* error) {
    if (!needArguments(args, 0, 0, "release", error)) return false;
    if (!fingerDown_) return *error = "no finger down", false;
    // Ends the touch where it last was, so nothing moves on release.
    touch(Phase::Ended, finger_);
    return true;
}

// Sets how far the working point lies from the finger, as fractions of the node's size. The offset
// holds for later moves onto nodes until the touch ends, and a second "tip" replaces it.
bool ScriptDriver::tip(const Arguments& args, std::string* error) {
    double kx = 0, ky = 0;
    if (!needArguments(args, 3, 3, "tip PATH KX KY", error)) return false;
    if (!parseNumber(args[1], &kx) || !parseNumber(args[2], &ky)) return *error = "bad fractions", false;
    if (!fingerDown_) return *error = "no finger down", false;
    const engine::Node* node = findNodeByPath(scene(), args[0], error);
    if (node == nullptr) return false;
    const engine::Size size = node->getContentSize();
    // The node's own scale turns its content size into pixels: KX 0.5 on a node 80 wide at scale
    // 0.5 gives 20. A positive result means the working point is to the right of or above the
    // finger.
    tipOffset_ = Vec2(static_cast<float>(kx) * size.width * node->getScaleX(),
                      static_cast<float>(ky) * size.height * node->getScaleY());
    return true;
}

bool ScriptDriver::rub(const Arguments& args, std::string* error) {
    Aim at;
    double count = 0;
    if (!needArguments(args, 2, 2, "rub PATH COUNT", error) || !findCentreAim(args[0], true, &at, error))
        return false;
    // The range is tested on the double, before the conversion to int, which then drops any
    // fraction: 2.9 makes 2 moves.
    if (!parseNumber(args[1], &count) || count < 1 || count > kMostRepeats)
        return *error = "bad count", false;
    if (!fingerDown_) return *error = "no finger down", false;
    for (int i = 0; i < static_cast<int>(count); ++i) {
        // Even moves go to the point and odd ones to its right, one frame each; a count of 3 gives
        // the point, the point plus kRubPixels, and the point again.
        touch(Phase::Moved, i % 2 == 0 ? at.point : at.point + Vec2(kRubPixels, 0));
    }
    return true;
}

// The end is a fraction of the same node's box: FX 1.5 on a node 100 wide lies 50 past its right
// edge, in the node's own units. The stroke still refuses an end that is off the window.
bool ScriptDriver::dragOut(const Arguments& args, std::string* error) {
    Aim from, to;
    double fx = 0, fy = 0, seconds = kDefaultDragSeconds;
    if (!needArguments(args, 3, 4, "drag-out PATH FX FY [S]", error)) return false;
    if (!parseNumber(args[1], &fx) || !parseNumber(args[2], &fy)) return *error = "bad fractions", false;
    if (args.size() == 4 && !parseDragSeconds(args[3], &seconds)) return *error = "bad duration", false;
    if (!findCentreAim(args[0], false, &from, error) ||
        !findAim(args[0], static_cast<float>(fx), static_cast<float>(fy), false, &to, error)) {
        return false;
    }
    return stroke({from, to}, seconds, error);
}

bool ScriptDriver::swipe(const Arguments& args, std::string* error) {
    double fractions[4] = {};
    double seconds = kDefaultDragSeconds;
    if (!needArguments(args, 5, 6, "swipe PATH FX FY TO-FX TO-FY [S]", error)) return false;
    for (int i = 0; i < 4; ++i) {
        // Index 0 is the path, so the four fractions start at 1.
        if (!parseNumber(args[static_cast<std::size_t>(i) + 1], &fractions[i]))
            return *error = "bad fractions", false;
    }
    if (args.size() == 6 && !parseDragSeconds(args[5], &seconds)) return *error = "bad duration", false;
    Aim from, to;
    if (!findAim(args[0], static_cast<float>(fractions[0]), static_cast<float>(fractions[1]), false, &from,
                 error) ||
        !findAim(args[0], static_cast<float>(fractions[2]), static_cast<float>(fractions[3]), false, &to,
                 error)) {
        return false;
    }
    return stroke({from, to}, seconds, error);
}

bool ScriptDriver::sweep(const Arguments& args, std::string* error) {
    double rows = 0, seconds = kDefaultDragSeconds;
    if (!needArguments(args, 2, 3, "sweep PATH ROWS [S]", error)) return false;
    if (!parseNumber(args[1], &rows) || rows < 1 || rows > kMostRepeats) return *error = "bad count", false;
    if (args.size() == 3 && !parseDragSeconds(args[2], &seconds)) return *error = "bad duration", false;
    if (!fingerDown_) return *error = "no finger down", false;
    // Row by row from the top, left to right and back, each row at the middle of its band.
    std::vector<Aim> corners;
    const int count = static_cast<int>(rows);
    for (int row = 0; row < count; ++row) {
        // The half puts the row in the middle of its band: 4 rows give 0.875, 0.625, 0.375 and
        // 0.125 of the height.
        const float y = 1.0f - (static_cast<float>(row) + 0.5f) / static_cast<float>(count);
        // Odd rows run right to left, so the step down to the next row stays on one side. With 2
        // rows the corners are (0, 0.75), (1, 0.75), (1, 0.25), (0, 0.25).
        for (float x : {row % 2 == 0 ? 0.0f : 1.0f, row % 2 == 0 ? 1.0f : 0.0f}) {
            Aim corner;
            // All corners are found before the first move, so a failure here leaves the finger
            // where it was.
            if (!findAim(args[0], x, y, true, &corner, error)) return false;
            corners.push_back(corner);
        }
    }
    // The duration covers the whole sweep, including the way to the first corner, not each row.
    moveAlongAims(corners, seconds);
    return true;
}

// "down", "move" and "up" send one raw phase each, with no test of the window, of covers or of
// whether the finger is already down.
bool ScriptDriver::down(const Arguments& args, std::string* error) {
    Vec2 point;
    if (!needArguments(args, 2, 2, "down X Y", error)) return false;
    if (!parsePoint(args[0], args[1], &point)) return *error = "bad coordinates", false;
    touch(Phase::Began, point);
    return true;
}

bool ScriptDriver::move(const Arguments& args, std::string* error) {
    Vec2 point;
    if (!needArguments(args, 2, 2, "move X Y", error)) return false;
    if (!parsePoint(args[0], args[1], &point)) return *error = "bad coordinates", false;
    touch(Phase::Moved, point);
    return true;
}

bool ScriptDriver::up(const Arguments& args, std::string* error) {
    Vec2 point;
    if (!needArguments(args, 2, 2, "up X Y", error)) return false;
    if (!parsePoint(args[0], args[1], &point)) return *error = "bad coordinates", false;
    touch(Phase::Ended, point);
    return true;
}

bool ScriptDriver::key(const Arguments& args, std::string* error) {
    if (!needArguments(args, 1, 1, "key back", error)) return false;
    if (args[0] != "back") return *error = "unknown key \"" + args[0] + "\"", false;
    // Press and release are queued together, so the single frame below delivers both.
    Director::getInstance()->queueKey(engine::KeyCode::Back, true);
    Director::getInstance()->queueKey(engine::KeyCode::Back, false);
    advanceFrame();
    return true;
}

// Time, pictures and dumps ----------------------------------------------------------------------------------

bool ScriptDriver::wait(const Arguments& args, std::string* error) {
    double seconds = 0;
    if (!needArguments(args, 1, 1, "wait S", error)) return false;
    if (!parseWaitSeconds(args[0], &seconds)) return *error = "bad duration", false;
    // Whether this is one long step or many frames is up to the clock in use.
    advance(seconds);
    return true;
}

bool ScriptDriver::shot(const Arguments& args, std::string* error) {
    if (!needArguments(args, 1, 1, "shot FILE.png", error)) return false;
    engine::RefPtr<engine::Image> picture = Director::getInstance()->screenshot();
    if (!picture) return *error = "nothing to take a picture of (no renderer)", false;
    if (!writeShotPng(*picture, args[0])) return *error = "could not write " + args[0], false;
    return true;
}

bool ScriptDriver::dump(const Arguments& args, std::string* error) {
    if (!needArguments(args, 1, 1, "dump FILE.json", error)) return false;
    std::ofstream out(args[0], std::ios::binary);
    out << dumpSceneJson(scene(), screen_());
    // A failed open leaves the stream in a failed state, so this one test after the write catches
    // that as well.
    if (!out) return *error = "could not write " + args[0], false;
    return true;
}

// Expectations ----------------------------------------------------------------------------------------------

bool ScriptDriver::expectVisible(const Arguments& args, std::string* error) {
    if (!needArguments(args, 1, 1, "expect-visible PATH", error)) return false;
    // A path that finds nothing is a failure with the lookup's own message, not a hidden node.
    engine::Node* node = findNodeByPath(scene(), args[0], error);
    if (node == nullptr) return false;
    if (!isShownOnScreen(node)) return *error = "\"" + args[0] + "\" is hidden", false;
    return true;
}

// The node must exist: for one that is gone, "expect-missing" is the command to use. A node under
// a hidden ancestor counts as hidden.
bool ScriptDriver::expectHidden(const Arguments& args, std::string* error) {
    if (!needArguments(args, 1, 1, "expect-hidden PATH", error)) return false;
    engine::Node* node = findNodeByPath(scene(), args[0], error);
    if (node == nullptr) return false;
    if (isShownOnScreen(node)) return *error = "\"" + args[0] + "\" is visible", false;
    return true;
}

bool ScriptDriver::expectMissing(const Arguments& args, std::string* error) {
    if (!needArguments(args, 1, 1, "expect-missing PATH", error)) return false;
    // No error pointer is passed, since not finding the node is the success here.
    if (findNodeByPath(scene(), args[0]) != nullptr) return *error = "\"" + args[0] + "\" exists", false;
    return true;
}

bool ScriptDriver::expectScreen(const Arguments& args, std::string* error) {
    if (!needArguments(args, 1, 1, "expect-screen N", error)) return false;
    const std::string screen = std::to_string(screen_());
    // Compared as text, so "03" does not match screen 3.
    if (screen != args[0]) return *error = "screen is \"" + screen + "\", not " + args[0], false;
    return true;
}

bool ScriptDriver::quit(const Arguments& args, std::string* error) {
    if (!needArguments(args, 0, 0, "quit", error)) return false;
    // Only sets the flag. run() acts on it after this line; code that calls runLine itself has to
    // ask quitRequested().
    quit_ = true;
    return true;
}

}  // namespace desktop
