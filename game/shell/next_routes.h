#pragma once

/// Where the button layer's next button leads from each screen; the game's build hands it to the bar.
class NextRoutes final {
public:
    NextRoutes() = delete;

    /// Leads on from the current screen: the first route of the screen (and the chosen customer) wins;
    /// a screen without one leads nowhere.
    static void follow();
};
