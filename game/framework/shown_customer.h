#pragma once

namespace engine {
class Node;
}

/// Which of the two customers a screen shows: the one the player chose, numbered 1 and 2, each laid out in
/// the screen's node file beside the other.
class ShownCustomer {
public:
    static constexpr int kFirst = 1;
    static constexpr int kSecond = 2;

    /// Shows the node of customer `chosen` and hides the other; a null node is passed over.
    static void show(engine::Node* first, engine::Node* second, int chosen);
    /// Shows the customer the player chose and hides the other.
    static void showChosen(engine::Node* first, engine::Node* second);
    /// The one shown: the first when it shows, otherwise the second (which may be null).
    static engine::Node* shown(engine::Node* first, engine::Node* second);
};
