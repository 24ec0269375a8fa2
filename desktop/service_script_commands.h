#pragma once

namespace desktop {

class ScriptDriver;

/// Adds the script commands that follow the game's talk with the web service:
/// "wait-network [S]" plays frames, waiting on the network between them, until no request is out (at most
/// S seconds of game time, 5 by default), and "expect-text PATH TEXT" checks that a label shows TEXT.
void addServiceScriptCommands(ScriptDriver& driver);

}  // namespace desktop
