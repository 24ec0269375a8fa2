#pragma once

#include "engine/app/application.h"

/// The application delegate the engine drives: launch, background and foreground, surface attributes.
class AppDelegate final : public engine::Application {
public:
    AppDelegate() = default;
    ~AppDelegate() override = default;

    /// Builds and starts the game (once per process; a relaunch keeps the game as it is); returns true.
    bool applicationDidFinishLaunching() override;
    /// Stops the frame loop; nothing else.
    void applicationDidEnterBackground() override;
    /// Starts the frame loop again; nothing else.
    void applicationWillEnterForeground() override;
    /// Installs 8/8/8/8 colour, 24 depth, 8 stencil and no multisampling as the engine's default.
    void initGLContextAttrs() override;

    /// Asks the promoted-app service for its new, hot and exit lists, in that order. A children's game talks
    /// to the network only once the privacy consent is stored: at launch when it already is, otherwise when
    /// the player agrees.
    static void requestPromotedApps();

    /// The window title.
    static constexpr const char* kWindowTitle = "Brimlowe";
    /// Seconds per frame: 60 frames a second.
    static constexpr double kFrameIntervalSeconds = 1.0 / 60.0;
};
