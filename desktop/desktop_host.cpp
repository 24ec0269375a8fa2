#include "desktop/desktop_host.h"

#include <SDL.h>

#include <cstdlib>
#include <iostream>
#include <optional>
#include <random>

#include "desktop/game_entry.h"
#include "desktop/gate_script_command.h"
#include "desktop/host_script_command.h"
#include "desktop/progress_script_commands.h"
#include "desktop/script_driver.h"
#include "desktop/service_script_commands.h"
#include "desktop/stand_in_host.h"
#include "desktop/stand_in_service.h"
#include "engine/app/application.h"
#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/audio/audio_engine.h"
#include "engine/audio/sdl_mixer_audio_backend.h"
#include "engine/base/calendar.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/event/event.h"
#include "engine/io/file_utils.h"
#include "engine/io/user_default.h"
#include "engine/render/letterbox.h"
#include "engine/render/sdl_renderer.h"
#include "game/host/host_helper.h"
#include "game/web/service_settings.h"

namespace desktop {
namespace {

using engine::Director;

constexpr int kIdleDelayMilliseconds = 1;
// Game time left over below this, in seconds, is rounding, not a frame to play.
constexpr double kShortestStepSeconds = 1e-9;
// Room left around a new window for the frame and title bar the window manager adds, window points.
constexpr engine::Size kWindowDecorationPoints{16, 64};
constexpr Uint32 kWindowFlags = SDL_WINDOW_SHOWN | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;

// Points the game at the web service the options name, or at the embedded stand-in, which lives as long
// as the returned owner.
std::unique_ptr<StandInService> startService(const std::string& serviceAddress,
                                             const std::string& serviceMode, const std::string& resourceDir) {
    if (!serviceAddress.empty()) {
        ServiceSettings::getInstance()->setServiceBaseAddress(serviceAddress);
        return nullptr;
    }
    std::optional<StandInCatalogue> catalogue = StandInCatalogue::load(resourceDir);
    if (!catalogue) return nullptr;
    auto service = std::make_unique<StandInService>(std::move(*catalogue));
    if (!service->start()) return nullptr;
    ServiceSettings::getInstance()->setServiceBaseAddress(service->getBaseAddress());
    // An unknown mode name does not stop the run; it falls back to Normal.
    service->setMode(standInModeNamed(serviceMode).value_or(StandInMode::Normal));
    return service;
}

// The game's size when the display has room for it, else the largest size of its shape that fits the
// display's usable area (without panels and docks).
engine::Size openingWindowSize(const engine::Size& game) {
    SDL_Rect usable{};
    // SDL returns 0 on success. Display 0 is the one asked, whichever display the window later
    // moves to.
    if (SDL_GetDisplayUsableBounds(0, &usable) != 0) {
        engine::Log::warning("DESKTOP", "no usable display area known; the window opens at the game's size");
        return game;
    }
    const engine::Size area(static_cast<float>(usable.w), static_cast<float>(usable.h));
    return engine::fitWindowToArea(game, area, kWindowDecorationPoints);
}

engine::Rect safeAreaFor(const engine::Size& window, int safeTopPixels) {
    // The rectangle starts at y 0 and gives up height at its far end, so the top is where y is
    // greatest: a height of 1920 with 80 pixels kept free leaves 1840. The limit keeps the height
    // from going negative when the strip is taller than the window.
    const float top = std::min(static_cast<float>(safeTopPixels), window.height);
    return engine::Rect(0, 0, window.width, window.height - top);
}

}  // namespace

DesktopHost::DesktopHost(DesktopOptions options) : options_(std::move(options)) {}

DesktopHost::~DesktopHost() {
    HostHelper::setInstance(nullptr);
    standInHost_.reset();
    Director::getInstance()->reset();
    engine::AudioEngine::getInstance().reset();
    Director::getInstance()->setOpenGLView(nullptr);
    if (window_ != nullptr) SDL_DestroyWindow(window_);
    SDL_Quit();
}

std::string DesktopHost::defaultResourceDir() {
    return BRIMLOWE_DEFAULT_RESOURCE_DIR;
}

std::string DesktopHost::defaultDataDir() {
    // An empty variable counts as unset, as otherwise the data would land in /brimlowe at the
    // root. Without XDG_DATA_HOME the path hangs under HOME, and without HOME under the current
    // folder.
    if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg != '\0') {
        return std::string(xdg) + "/brimlowe";
    }
    const char* home = std::getenv("HOME");
    return std::string(home != nullptr ? home : ".") + "/.local/share/brimlowe";
}

bool DesktopHost::setUpEngine() {
    engine::FileUtils& files = engine::FileUtils::getInstance();
    files.setResourceRoot(options_.resourcesDir.empty() ? defaultResourceDir() : options_.resourcesDir);
    files.setWritablePath(options_.dataDir.empty() ? defaultDataDir() : options_.dataDir);
    // Headless runs repeat exactly; a window is played like a device, where each start draws anew (the
    // grown-up check's questions among it).
    if (options_.seedGiven)
        engine::Random::getInstance().seed(options_.seed);
    else if (!options_.headless)
        engine::Random::getInstance().seed(std::random_device{}());
    if (options_.today.isValid()) engine::Calendar::getInstance().setToday(options_.today);
    if (!options_.recordFile.empty()) {
        if (!recorder_.open(options_.recordFile)) {
            std::cerr << "brimlowe: cannot write " << options_.recordFile << "\n";
            return false;
        }
        recorder_.attachToEngine();
    }
    writePresets();
    setUpHost();

    const engine::Size window = options_.windowPixels;
    const int safeTop = options_.safeTopPixels;
    if (!options_.headless) {
        // Headless runs keep the engine's silent recording backend.
        engine::AudioEngine::getInstance().setBackend(std::make_unique<engine::SdlMixerAudioBackend>());
        if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            std::cerr << "brimlowe: no window: " << SDL_GetError() << "\n";
            return false;
        }
        const engine::Size opening = openingWindowSize(window);
        window_ =
            SDL_CreateWindow("Brimlowe", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             static_cast<int>(opening.width), static_cast<int>(opening.height), kWindowFlags);
        if (window_ == nullptr) {
            std::cerr << "brimlowe: no window: " << SDL_GetError() << "\n";
            return false;
        }
    }
    SDL_Window* sdlWindow = window_;
    // The factory runs later, when a view is asked for, so it captures copies and not this
    // method's locals. A null window pointer is what marks a headless run. The renderer is given
    // the game's size, not the size the window opened at, which may be smaller.
    engine::GLView::setFactory([window, safeTop, sdlWindow](const std::string& title) {
        std::unique_ptr<engine::Renderer> renderer;
        if (sdlWindow != nullptr) {
            SDL_SetWindowTitle(sdlWindow, title.c_str());
            renderer = engine::SdlRenderer::createForWindow(sdlWindow, window);
        } else {
            renderer = engine::SdlRenderer::createHeadless(static_cast<int>(window.width),
                                                           static_cast<int>(window.height));
        }
        engine::GLView* view = engine::GLView::createWithRenderer(title, window, std::move(renderer));
        view->setSafeAreaRect(safeAreaFor(window, safeTop));
        return view;
    });
    return true;
}

void DesktopHost::setUpHost() {
    StandInHostSettings settings;
    settings.missingMethods.insert(options_.hostMissing.begin(), options_.hostMissing.end());
    settings.noAds = options_.noAds;
    // Left alone when the option is absent, so the settings' own default height applies; a given 0
    // still counts as a value.
    if (options_.bannerHeightPixels) settings.bannerHeightPixels = *options_.bannerHeightPixels;
    settings.installedPackages = options_.installedPackages;
    settings.dataDir = engine::FileUtils::getInstance().getWritablePath();
    if (const char* locale = std::getenv("LANG")) settings.locale = locale;
    standInHost_ = std::make_unique<StandInHost>(std::move(settings));
    // This depends on setUpEngine having opened the record file already; without a record no
    // observer is set.
    if (recorder_.isOpen()) {
        standInHost_->setCallObserver([this](const std::string& method, const std::string& argument) {
            recorder_.record("host", {{"method", method}, {"arg", argument}});
        });
    }
    standInHost_->setExitHandler([this] { exitRequested_ = true; });
    HostHelper::setInstance(standInHost_.get());
    // Started last, so that whatever the start sets off finds the observer, the exit handler and
    // the global pointer in place.
    standInHost_->start();
}

void DesktopHost::writePresets() {
    engine::UserDefault& store = engine::UserDefault::getInstance();
    for (const StorePreset& preset : options_.presets) {
        if (preset.type == "bool") {
            // Just the exact text "true" gives true. For integers atoi reads the leading digits,
            // so "12abc" stores 12 and "abc" stores 0. A type other than bool and int is stored as
            // a string.
            store.setBoolForKey(preset.key, preset.value == "true");
        } else if (preset.type == "int") {
            store.setIntegerForKey(preset.key, std::atoi(preset.value.c_str()));
        } else {
            store.setStringForKey(preset.key, preset.value);
        }
    }
}

int DesktopHost::run() {
    std::string scriptText;
    if (!options_.scriptFile.empty()) {
        std::string error;
        // Read before the engine is set up, so an unreadable script ends the run before a window
        // opens or a record file is truncated.
        const std::optional<std::string> text = ScriptDriver::readScriptFile(options_.scriptFile, &error);
        if (!text) {
            std::cerr << "brimlowe: " << error << "\n";
            return 1;
        }
        scriptText = *text;
    }
    const int result = play(scriptText);
    std::string fault;
    if (!recorder_.finish(&fault)) {
        std::cerr << "brimlowe: the call record " << options_.recordFile << " could not be written whole ("
                  << fault << ")\n";
        // A failure of the play itself keeps its own code; a run that went well but lost part of
        // its record turns from 0 into 1.
        return result != 0 ? result : 1;
    }
    return result;
}

int DesktopHost::play(const std::string& scriptText) {
    if (!setUpEngine()) return 1;
    const std::string resourceDir =
        options_.resourcesDir.empty() ? defaultResourceDir() : options_.resourcesDir;
    // Started before the launch, so the game's first requests already find the address. The owner
    // is a local of this method, which keeps the service alive for the whole script or window
    // loop.
    const std::unique_ptr<StandInService> service =
        startService(options_.serviceAddress, options_.serviceMode, resourceDir);
    application_ = createGameApplication();
    application_->initGLContextAttrs();
    if (!application_->applicationDidFinishLaunching()) {
        std::cerr << "brimlowe: the game did not start\n";
        return 1;
    }
    if (!options_.frameStatsFile.empty() && !frameStats_.open(options_.frameStatsFile)) {
        std::cerr << "brimlowe: cannot write " << options_.frameStatsFile << "\n";
        return 1;
    }
    // The condition groups as (headless or script) before the question mark. A headless run
    // without a script file therefore still goes to the driver, with an empty text.
    return options_.headless || !options_.scriptFile.empty() ? runScript(scriptText, service.get())
                                                             : runWindow();
}

int DesktopHost::runScript(const std::string& text, StandInService* service) {
    ScriptDriver driver(gameScreen);
    if (window_ != nullptr) {
        // With a window, the time a script lets pass is played frame by frame at real speed. When
        // that breaks off, because the window was closed or the game asked to exit, the driver is
        // given a quit line. Headless runs keep the driver's own clock.
        driver.setClock([this, &driver](double seconds) {
            if (!playInRealTime(seconds)) {
                std::string ignored;
                driver.runLine("quit", &ignored);
            }
        });
    }
    addHostScriptCommand(driver);
    addServiceScriptCommands(driver, service);
    addProgressScriptCommands(driver);
    addGateScriptCommand(driver);
    standInHost_->setExitHandler([this, &driver] {
        exitRequested_ = true;
        std::string ignored;
        driver.runLine("quit", &ignored);
    });
    const int result = driver.run(text, options_.scriptFile, std::cerr);
    // The handler set above refers to the local driver, so it has to be replaced before this
    // method returns; a later exit call would otherwise reach a destroyed object.
    standInHost_->setExitHandler([this] { exitRequested_ = true; });
    return result;
}

// The mouse is the one finger, mapped through the window's letterbox onto the game's picture.
bool DesktopHost::pumpWindowEvents() {
    Director* director = Director::getInstance();
    // Asked anew for every mouse event, since the window can be resized. SDL_GetWindowSize answers
    // in window points, the unit of the mouse positions, which differ from pixels on a
    // high-density display.
    auto windowPoints = [this] {
        int width = 0;
        int height = 0;
        SDL_GetWindowSize(window_, &width, &height);
        return engine::Size(static_cast<float>(width), static_cast<float>(height));
    };
    auto point = [](int x, int y) { return engine::Vec2(static_cast<float>(x), static_cast<float>(y)); };
    // The finger may answer with no touch, and then nothing is queued.
    auto queue = [director](const std::optional<MouseFinger::Touch>& touch) {
        if (touch) director->queueTouch(touch->phase, touch->location);
    };
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        switch (event.type) {
            case SDL_QUIT:
                // Leaves at once with any later events still unread; both callers stop playing on
                // false.
                return false;
            case SDL_MOUSEBUTTONDOWN:
                if (event.button.button == SDL_BUTTON_LEFT)
                    queue(mouse_.press(point(event.button.x, event.button.y), windowPoints()));
                break;
            case SDL_MOUSEMOTION:
                if (event.motion.state & SDL_BUTTON_LMASK)
                    queue(mouse_.move(point(event.motion.x, event.motion.y), windowPoints()));
                break;
            case SDL_MOUSEBUTTONUP:
                if (event.button.button == SDL_BUTTON_LEFT)
                    queue(mouse_.release(point(event.button.x, event.button.y), windowPoints()));
                break;
            case SDL_KEYDOWN:
            case SDL_KEYUP:
                // Escape and Backspace stand in for the device's back key, and both the press and
                // the release are passed on.
                if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_BACKSPACE) {
                    director->queueKey(engine::KeyCode::Back, event.type == SDL_KEYDOWN);
                }
                break;
            case SDL_WINDOWEVENT:
                if (event.window.event == SDL_WINDOWEVENT_MINIMIZED)
                    application_->applicationDidEnterBackground();
                if (event.window.event == SDL_WINDOWEVENT_RESTORED)
                    application_->applicationWillEnterForeground();
                break;
            default:
                break;
        }
    }
    return true;
}

int DesktopHost::runWindow() {
    Director* director = Director::getInstance();
    const double frameSeconds = director->getAnimationInterval();
    Uint64 last = SDL_GetPerformanceCounter();
    double owed = 0;
    while (!exitRequested_ && pumpWindowEvents()) {
        const Uint64 now = SDL_GetPerformanceCounter();
        owed += static_cast<double>(now - last) / static_cast<double>(SDL_GetPerformanceFrequency());
        last = now;
        // After a long stall the time beyond the limit is dropped, so the game does not leap ahead
        // by the whole pause.
        owed = std::min(owed, kMaxCatchUpSeconds);
        if (owed + 1e-6 < frameSeconds) {
            SDL_Delay(kIdleDelayMilliseconds);
            continue;
        }
        // Whole frames are played and the rest is carried over: with 1/60 s frames, 0.040 s owed
        // gives floor(2.4) = 2 frames, one step of 0.0333 s with a single draw, and 0.0067 s left
        // for the next round.
        const double frames = std::floor(owed / frameSeconds);
        runFrame(frames * frameSeconds);
        owed -= frames * frameSeconds;
    }
    return 0;
}

void DesktopHost::runFrame(double seconds) {
    Director* director = Director::getInstance();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 start = SDL_GetPerformanceCounter();
    director->step(seconds);
    const Uint64 updated = SDL_GetPerformanceCounter();
    director->drawScene();
    const Uint64 drawn = SDL_GetPerformanceCounter();
    // The screen is read after the step and the draw, so a frame that changes screen is counted
    // under the new one.
    frameStats_.record(std::to_string(gameScreen()), static_cast<double>(updated - start) / ticksPerSecond,
                       static_cast<double>(drawn - updated) / ticksPerSecond);
}

bool DesktopHost::playInRealTime(double seconds) {
    const double frameSeconds = Director::getInstance()->getAnimationInterval();
    const double ticksPerSecond = static_cast<double>(SDL_GetPerformanceFrequency());
    const auto frameTicks = static_cast<Uint64>(frameSeconds * ticksPerSecond);
    // At 1/60 s a frame, 0.04 s plays as two full frames and one of 0.0067 s. For 0.05 s three
    // frames use it up, and a tiny remainder from the subtraction is not played as a fourth.
    for (double left = seconds; left > kShortestStepSeconds; left -= frameSeconds) {
        if (exitRequested_ || !pumpWindowEvents()) return false;
        // A frame that ran late moves the pace on rather than hurrying the next ones.
        const Uint64 now = SDL_GetPerformanceCounter();
        if (nextFrameCounter_ < now) nextFrameCounter_ = now;
        while (SDL_GetPerformanceCounter() < nextFrameCounter_) SDL_Delay(kIdleDelayMilliseconds);
        // The deadline is a member, so the pace carries on from one call to the next, and several
        // short waits in a script do not each start a new rhythm. A shortened last frame still
        // takes up a full frame's time on the clock.
        nextFrameCounter_ += frameTicks;
        runFrame(std::min(frameSeconds, left));
    }
    return true;
}

}  // namespace desktop
