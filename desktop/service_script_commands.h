#pragma once

namespace desktop {

class ScriptDriver;
class StandInService;

/// Adds the script commands that follow the game's talk with the web service:
/// "wait-network [S]" plays frames, waiting on the network between them, until no request is out (at most
/// S seconds of game time, 5 by default), "expect-text PATH TEXT" checks that a label shows TEXT, and, with
/// an embedded stand-in, "service-mode normal|fail|slow|garbage|dead" switches how it answers from now on.
void addServiceScriptCommands(ScriptDriver& driver, StandInService* service = nullptr);

}  // namespace desktop
