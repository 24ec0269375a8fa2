#pragma once

#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "engine/base/geometry.h"

namespace desktop {

/// Plays a script against the running game, one command a line ("#" starts a comment), on the virtual clock.
/// Coordinates are window pixels with the origin at the bottom-left.
class ScriptDriver final {
public:
    using Arguments = std::vector<std::string>;
    /// A command: true when it succeeded; otherwise `error` says why.
    using Command = std::function<bool(const Arguments& arguments, std::string* error)>;

    ScriptDriver();

    /// Adds or replaces a command (the host's callbacks, for instance).
    void addCommand(const std::string& name, Command command);
    /// Runs the script; 0 when it ran to its end or to "quit", 1 after printing "NAME:LINE: why" on a
    /// failure.
    int run(const std::string& scriptText, const std::string& scriptName, std::ostream& errors);
    /// Runs one line; false with `error` set on a failure.
    bool runLine(const std::string& line, std::string* error);
    bool quitRequested() const { return quit_; }

    /// Frames a drag takes when the script gives no duration: half a second.
    static constexpr double kDefaultDragSeconds = 0.5;
    /// Longest wait or drag a script may ask for, seconds: a longer one would keep the run from ending.
    static constexpr double kMaxSeconds = 3600;

private:
    bool wait(const Arguments& args, std::string* error);
    bool tap(const Arguments& args, std::string* error);
    bool tapAt(const Arguments& args, std::string* error);
    bool drag(const Arguments& args, std::string* error);
    bool dragTo(const Arguments& args, std::string* error);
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
    bool findCentre(const std::string& path, engine::Vec2* centre, std::string* error) const;

    std::map<std::string, Command> commands_;
    bool quit_ = false;
};

}  // namespace desktop
