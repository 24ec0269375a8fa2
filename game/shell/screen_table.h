#pragma once

#include "game/framework/screen_manager.h"

/// The one place that knows which view each screen number makes, with the work done on entering it; the
/// screen switch asks it through ScreenCatalog. A new screen joins with one row of its table.
class ScreenTable final : public ScreenCatalog {
public:
    /// The table, installed in the screen switch by the game's build.
    static ScreenTable& get();

    /// A trophy just won opens its popup, which puts the change off.
    bool announceBeforeChange() override;
    /// The entry work of the screen's row; nothing for a screen outside the table.
    void enterScreen(int screen) override;
    /// A view made by the screen's row; null for a screen without one or outside the table.
    engine::Node* makeView(int screen) override;
    /// Leaving the customer dress-up shows its back view and captures the hair for the show screen.
    void leaveScreen(int screen) override;
    /// The node files of the screen's row; none for a screen outside the table.
    std::vector<std::string> getNodeFiles(int screen) override;

private:
    ScreenTable() = default;
};
