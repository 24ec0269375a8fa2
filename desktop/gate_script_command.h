#pragma once

namespace desktop {

class ScriptDriver;

/// Adds "pass-gate": answers the grown-up check on screen as a reading grown-up does: reads the two numbers
/// it shows and taps the keys of their product by name ("jiazhang_view/keys/key#4"), each a tap of the
/// driver's own.
void addGateScriptCommand(ScriptDriver& driver);

}  // namespace desktop
