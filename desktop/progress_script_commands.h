#pragma once

namespace desktop {

class ScriptDriver;

/// Adds "game ENTRY [N]": calls one of the game's entries that no button of the game reaches (the level
/// map, the achievement panel, the card album, the daily calendar, the video dialogs), as the game's own
/// code would call it, then runs one frame. So a script can play and look at them.
void addProgressScriptCommands(ScriptDriver& driver);

}  // namespace desktop
