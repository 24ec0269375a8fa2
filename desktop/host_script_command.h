#pragma once

namespace desktop {

class ScriptDriver;

/// Adds "host CALLBACK [ARG]" to the driver: fires the host's native callback of that name (the argument
/// goes to setAppList) as the host would, then runs one frame so that it arrives.
void addHostScriptCommand(ScriptDriver& driver);

}  // namespace desktop
