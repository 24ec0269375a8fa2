#pragma once

#include <string>
#include <vector>

#include "game/base/singleton.h"

namespace engine {
class Node;
}

/// The screen number: which view the main layer shows.
enum CURRENTSCENE {
    SCENE_NONE = 0,
    SCENE_LOGO = 1,
    SCENE_HOME = 2,
    SCENE_STORY = 3,
    SCENE_MAP = 4,
    SCENE_CHOOSE_CUSTOMER = 5,
    SCENE_HAIR_DESIGN = 6,
    SCENE_HAIR_MAKING = 7,
    SCENE_ORNAMENT_MAKING = 8,
    SCENE_CUSTOMER_DRESSUP = 9,
    SCENE_STYLIST_DRESSUP = 10,
    SCENE_HAIR_CARE = 11,
    SCENE_STYLE_CHOICE = 12,
    SCENE_STYLE_MAKING = 13,
    SCENE_SHOW = 14,
    SCENE_TROPHY = 15,
};

/// What the switch asks of the one table above the screens that knows every screen (the shell's): the
/// screens' entry work and views, and what must be announced before a screen is left.
class ScreenCatalog {
public:
    virtual ~ScreenCatalog() = default;
    /// Opens what must be announced before the screen changes (a trophy just won), answering whether it did;
    /// the change is then put off.
    virtual bool announceBeforeChange() = 0;
    /// The screen's entry work, run before its view is made.
    virtual void enterScreen(int screen) = 0;
    /// A new view of the screen, or null for a screen that has none: it is entered with an empty main layer.
    virtual engine::Node* makeView(int screen) = 0;
    /// The work done as the screen is left, before anything of it is cleared; none by default.
    virtual void leaveScreen(int screen) { static_cast<void>(screen); }
    /// The node files the screen's build reads, whose pictures are decoded ahead while the cover shows;
    /// none by default.
    virtual std::vector<std::string> getNodeFiles(int /*screen*/) { return {}; }
};

/// The only way from one screen to another: the loading cover, the clearing of the old screen and the
/// building of the new one, whose entry work and view the installed catalog gives.
class ScreenManager final : public Singleton<ScreenManager> {
public:
    ~ScreenManager() = default;
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    /// Leaves the current screen for `target` (a CURRENTSCENE), behind the loading cover when `loading`.
    void changeScene(int target, bool loading);
    /// Builds the screen `currentScene`: button layer, music, the screen's entry work, then its view.
    void loadingCallBack();
    /// Installs the catalog of the screens (kept by its owner) for every switch made from now on; null leaves
    /// every screen empty.
    static void setCatalog(ScreenCatalog* catalog);

    /// Z order of the loading cover on the effect layer.
    static constexpr int kLoadingCoverZOrder = 200;
    /// The loading cover's timeline, in seconds between its steps: clear the old screen, purge the
    /// engine's caches, build the new screen, start the fade-out.
    static constexpr double kCoverClearDelaySeconds = 0.3;
    static constexpr double kCoverPurgeDelaySeconds = 0.5;
    static constexpr double kCoverBuildDelaySeconds = 0.5;
    static constexpr double kCoverFadeDelaySeconds = 0.2;
    /// The music every screen restarts.
    static constexpr const char* kBackgroundMusic = "sound/bg.mp3";

    /// The screen now shown (a CURRENTSCENE); written only by changeScene.
    int currentScene = SCENE_NONE;
    /// The last target asked for other than the trophy shelf; the shelf's next button returns there.
    int targetScene = SCENE_NONE;

private:
    friend class Singleton<ScreenManager>;
    ScreenManager() = default;

    void setCurrentScene(int scene);
    void clearOldScreen(bool withPopups);
    /// Starts decoding, on worker threads, the pictures in the node files the new screen loads; its build
    /// takes them.
    void prefetchPictures();
};
