#pragma once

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

/// The only way from one screen to another, and the helpers that convert the 680 x 1024 design to the window.
class ScreenManager final {
public:
    /// The singleton, made on first use.
    static ScreenManager* getInstance();
    /// Drops the singleton so the next getInstance() starts afresh; for test fixtures only.
    static void reset();

    ~ScreenManager() = default;
    ScreenManager(const ScreenManager&) = delete;
    ScreenManager& operator=(const ScreenManager&) = delete;

    /// Leaves the current screen for `target` (a CURRENTSCENE), behind the loading cover when `loading`.
    void changeScene(int target, bool loading);
    /// Builds the screen `currentScene`: button layer, music, the screen's entry work, then its view.
    void loadingCallBack();

    // Window scales (W, H = window size in pixels; w, h = design size) --------------------------------------

    /// max(W / w, H / h): the scale that covers the window.
    static float getScreenBigScale(float w, float h);
    /// min(W / w, H / h): the scale that fits inside the window.
    static float getScreenSmallScale(float w, float h);
    /// W / w.
    static float getScreenFullScaleX(float w);
    /// H / h.
    static float getScreenFullScaleY(float h);
    /// The same four for the 680 x 1024 design.
    static float getScreenBigScale680_1024();
    static float getScreenSmallScale680_1024();
    static float getScreenFullScaleX680_1024();
    static float getScreenFullScaleY680_1024();
    /// The node's X (Y) scale times those of all its ancestors; 1 for null.
    static float getScreenNodeScaleX(const engine::Node* node);
    static float getScreenNodeScaleY(const engine::Node* node);
    /// Whether every ancestor of the node is visible (its own visibility is not looked at); false for null.
    static bool getScreenNodeVisible(const engine::Node* node);
    /// Whether the window is at least 1.5 times as tall as it is wide.
    static bool getOffsetMoveUp();

    /// The design every layout is written for, in design points.
    static constexpr float kDesignWidth = 680;
    static constexpr float kDesignHeight = 1024;
    /// Height-to-width ratio from which getOffsetMoveUp answers true.
    static constexpr float kMoveUpAspect = 1.5f;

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
    /// Name under which the current screen number is published for tools watching the game.
    static constexpr const char* kPublishedScreenName = "screen";

    /// The screen now shown (a CURRENTSCENE); written only by changeScene.
    int currentScene = SCENE_NONE;
    /// The last target asked for other than the trophy shelf; the shelf's next button returns there.
    int targetScene = SCENE_NONE;

private:
    ScreenManager() = default;

    void setCurrentScene(int scene);
    /// Leaving the customer dress-up: its back view is shown and captured for the show screen.
    void captureFinishedHair();
    void clearOldScreen(bool withPopups);
};
