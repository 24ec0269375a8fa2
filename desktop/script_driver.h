#pragma once

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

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

    /// Frames a drag takes when the script gives no duration: half a second.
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

    void touch(int phase, const engine::Vec2& location);
    void dragBetween(const engine::Vec2& from, const engine::Vec2& to, double seconds);
    /// Moves the finger from where it is through `points` in turn, at one speed over `seconds`, each point
    /// reached by a move of its own.
    void moveAlong(const std::vector<engine::Vec2>& points, double seconds);
    bool findCentre(const std::string& path, engine::Vec2* centre, std::string* error) const;
    /// The world point at fractions of the node's box (0 0 its bottom-left corner, 1 1 its top-right).
    bool findPointOn(const std::string& path, float fx, float fy, engine::Vec2* point,
                     std::string* error) const;
    /// The world centres of the children of the node at `path`, in child order, less the working-point
    /// offset; at least one.
    bool findChildCentres(const std::string& path, std::vector<engine::Vec2>* centres,
                          std::string* error) const;

    std::map<std::string, Command> commands_;
    Clock clock_;
    ScreenQuery screen_;
    bool quit_ = false;
    engine::Vec2 finger_;
    bool fingerDown_ = false;
    engine::Vec2 tipOffset_;
};

}  // namespace desktop
