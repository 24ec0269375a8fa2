#pragma once

namespace engine {
class Node;
}

/// Turns a node round for ever: to 180 degrees, on to 360, back to 0, each half turn in `halfTurnSeconds`.
/// The glows and spinners of the progress popups turn this way.
void turnForever(engine::Node* node, double halfTurnSeconds);
