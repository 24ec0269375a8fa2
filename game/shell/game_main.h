#pragma once

/// Builds the game's one scene: search paths, the scene, the persisted state, the six layers and the two
/// hidden banner sprites.
class GameMain final {
public:
    GameMain() = delete;

    /// Builds the scene and runs it; a second call while the game already runs changes nothing.
    static void onRun();
    /// Whether the running scene already holds the game's layers.
    static bool isBuilt();
    /// Tells the parts below the shell what the game above them does: what each host callback does, which
    /// view each screen makes, where the next button leads. The build does it first; again changes nothing.
    static void connect();

private:
    /// Creates the progress managers, which take their records from the start-up read.
    static void loadProgressRecords();
};
