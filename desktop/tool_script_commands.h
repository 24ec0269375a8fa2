#pragma once

namespace desktop {

class ScriptDriver;

/// Adds the script commands that drag a tool by its working point rather than by the finger:
/// "hold PATH" puts the finger down on the node and keeps it there; "aim PATH FX FY [S]" moves the held
/// finger over S seconds (0.5 by default), frame by frame, so that the point at fractions (FX, FY) of the
/// drag copy's box (from its lower left) ends on the node's middle (the finger itself while there is no
/// copy); "aim-through PATH FX FY [S]" does so for each child of the node in order, S seconds each (0.2 by
/// default); "release" lifts the finger where it is; "swipe PATH FX FY [S]" drags from the node's middle by
/// fractions of its own box and lifts.
void addToolScriptCommands(ScriptDriver& driver);

}  // namespace desktop
