#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "desktop/call_recorder.h"
#include "desktop/desktop_options.h"
#include "desktop/frame_stats.h"
#include "desktop/mouse_finger.h"

struct SDL_Window;

namespace engine {
class Application;
}

namespace desktop {

class StandInHost;
class StandInService;

/// Runs the game on a desktop: sets up the engine from the options, launches the delegate, then runs the
/// window's frame loop or, headless, the script on the virtual clock.
class DesktopHost final {
public:
    explicit DesktopHost(DesktopOptions options);
    ~DesktopHost();
    DesktopHost(const DesktopHost&) = delete;
    DesktopHost& operator=(const DesktopHost&) = delete;

    /// The process exit code: non-zero when the script cannot be read, the game does not start, the script
    /// fails or the call record could not be written whole.
    int run();

    /// The folder the build puts the resources in.
    static std::string defaultResourceDir();
    /// The per-user data folder.
    static std::string defaultDataDir();

    /// Longest real-time gap the window loop turns into game time at once, seconds.
    static constexpr double kMaxCatchUpSeconds = 0.25;

private:
    /// Sets up, launches and plays the script's text (or the window without a script).
    int play(const std::string& scriptText);
    bool setUpEngine();
    void setUpHost();
    void writePresets();
    /// Plays the script's text; `service` is the embedded stand-in the script may switch, or null.
    int runScript(const std::string& text, StandInService* service);
    int runWindow();
    bool pumpWindowEvents();
    // One window frame: the game's update by `seconds` and the draw, timed for the frame statistics.
    void runFrame(double seconds);
    // Plays game time (seconds) in the window frame by frame at real-time pace; false when the window
    // was closed.
    bool playInRealTime(double seconds);

    DesktopOptions options_;
    CallRecorder recorder_;
    engine::Application* application_ = nullptr;  ///< held by the game's native entry
    SDL_Window* window_ = nullptr;
    std::unique_ptr<StandInHost> standInHost_;  ///< the host app the game talks to
    MouseFinger mouse_{options_.windowPixels};  ///< the mouse as the game's finger
    bool exitRequested_ = false;                ///< the game asked the host to leave
    FrameStats frameStats_;
    std::uint64_t nextFrameCounter_ = 0;  ///< when a script's next window frame is due (performance counter)
};

}  // namespace desktop
