#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/event/event.h"

namespace engine {
class Node;
}

namespace desktop {

/// Plays a script against the running game, one command a line ("#" starts a comment), on the virtual clock.
/// Coordinates are window pixels with the origin at the bottom-left. The driver keeps one finger: where it
/// last touched, whether it is down, and a working-point offset that later moves onto nodes take off.
class ScriptDriver final {
public:
    using Arguments = std::vector<std::string>;
    /// A command: true when it succeeded; otherwise `error` says why.
    using Command = std::function<bool(const Arguments& arguments, std::string* error)>;
    /// Plays game time, in seconds: by default one step of the director's virtual clock.
    using Clock = std::function<void(double seconds)>;
    /// Asks the game which screen it shows.
    using ScreenQuery = std::function<int()>;

    explicit ScriptDriver(ScreenQuery screen);

    /// The text of a script file; nothing, with `error` saying why, for a folder or a file that cannot be
    /// read.
    static std::optional<std::string> readScriptFile(const std::string& path, std::string* error);

    /// Adds or replaces a command (the host's callbacks, for instance).
    void addCommand(const std::string& name, Command command);
    /// Runs the script; 0 when it ran to its end or to "quit", 1 after printing "NAME:LINE: why" on a
    /// failure.
    int run(const std::string& scriptText, const std::string& scriptName, std::ostream& errors);
    /// Runs one line; false with `error` set on a failure.
    bool runLine(const std::string& line, std::string* error);
    bool quitRequested() const { return quit_; }
    /// Plays game time through the clock instead (a window plays it frame by frame in real time).
    void setClock(Clock clock) { clock_ = std::move(clock); }
    /// Plays game time (seconds) through the clock; commands added from outside use it too.
    void advance(double seconds) { clock_(seconds); }
    /// Plays one frame of game time.
    void advanceFrame();

    /// Seconds a drag takes when the script gives no duration.
    static constexpr double kDefaultDragSeconds = 0.5;
    /// How far a rub moves the finger to and fro, in window pixels.
    static constexpr float kRubPixels = 4;
    /// Longest drag a script may ask for, in seconds.
    static constexpr double kMostDragSeconds = 600;
    /// Longest wait a script may ask for, in seconds: a longer one would keep the run from ending.
    static constexpr double kMostWaitSeconds = 3600;
    /// Most moves a rub or rows a sweep may ask for.
    static constexpr int kMostRepeats = 10000;

private:
    bool wait(const Arguments& args, std::string* error);
    bool tap(const Arguments& args, std::string* error);
    bool tapAt(const Arguments& args, std::string* error);
    bool tapCovered(const Arguments& args, std::string* error);
    bool drag(const Arguments& args, std::string* error);
    bool dragTo(const Arguments& args, std::string* error);
    bool dragThrough(const Arguments& args, std::string* error);
    bool press(const Arguments& args, std::string* error);
    bool moveTo(const Arguments& args, std::string* error);
    bool moveThrough(const Arguments& args, std::string* error);
    bool release(const Arguments& args, std::string* error);
    bool tip(const Arguments& args, std::string* error);
    bool rub(const Arguments& args, std::string* error);
    bool dragOut(const Arguments& args, std::string* error);
    bool swipe(const Arguments& args, std::string* error);
    bool sweep(const Arguments& args, std::string* error);
    bool down(const Arguments& args, std::string* error);
    bool move(const Arguments& args, std::string* error);
    bool up(const Arguments& args, std::string* error);
    bool key(const Arguments& args, std::string* error);
    bool shot(const Arguments& args, std::string* error);
    bool dump(const Arguments& args, std::string* error);
    bool expectVisible(const Arguments& args, std::string* error);
    bool expectHidden(const Arguments& args, std::string* error);
    bool expectMissing(const Arguments& args, std::string* error);
    bool expectScreen(const Arguments& args, std::string* error);
    bool quit(const Arguments& args, std::string* error);

    /// Where a finger goes and what it aims at there, for the checks and their messages.
    struct Aim {
        const engine::Node* node;  ///< the node aimed at; null for a bare window point
        std::string what;          ///< how a message names it
        engine::Vec2 point;        ///< the finger's window point
    };

    void touch(engine::Event::TouchPhase phase, const engine::Vec2& location);
    /// Refuses an aim whose point lies off the window.
    static bool checkOnWindow(const Aim& aim, std::string* error);
    static bool checkAllOnWindow(const std::vector<Aim>& aims, std::string* error);
    /// Puts the finger down on the aim. Refused when its point lies off the window, or when a node shown
    /// there takes the touch before the aimed node's own listeners: the touch is then cancelled.
    bool putFingerOn(const Aim& aim, std::string* error);
    /// A whole touch: down on the first aim, through the others at one speed over `seconds`, up on the
    /// last; nothing happens unless every point lies on the window.
    bool stroke(const std::vector<Aim>& aims, double seconds, std::string* error);
    /// Moves the finger that is down through the aims' points. These moves are not held to the window: a
    /// dragged tool's working point may lie on it while the finger has gone past the edge.
    void moveAlongAims(const std::vector<Aim>& aims, double seconds);
    /// Moves the finger from where it is through `points` in turn, at one speed over `seconds`, each point
    /// reached by a move of its own.
    void moveAlong(const std::vector<engine::Vec2>& points, double seconds);
    /// The node's world centre, or the point at fractions of its box (0 0 its bottom-left corner, 1 1 its
    /// top-right), less the working-point offset when `lessTip` is set.
    bool findAim(const std::string& path, float fx, float fy, bool lessTip, Aim* aim,
                 std::string* error) const;
    bool findCentreAim(const std::string& path, bool lessTip, Aim* aim, std::string* error) const;
    /// The world centres of the children of the node at `path`, in child order, less the working-point
    /// offset; at least one.
    bool findChildAims(const std::string& path, std::vector<Aim>* aims, std::string* error) const;

    std::map<std::string, Command> commands_;
    Clock clock_;
    ScreenQuery screen_;
    bool quit_ = false;
    engine::Vec2 finger_;
    bool fingerDown_ = false;
    engine::Vec2 tipOffset_;
};

}  // namespace desktop
