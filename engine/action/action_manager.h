#pragma once

#include <cstddef>
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/scene/node_runtime.h"

namespace engine {

class Action;
class Node;

/// Runs every node's actions each frame. A running action keeps its node alive; actions added during a
/// frame (from its input, posted work or replies as well as from its update) start stepping on the next
/// one, so every action counts its time from the frame it was started in; a node's actions run in the order
/// they were added.
class ActionManager final : public NodeRuntime::Actions {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;
    ~ActionManager();

    /// Starts the action on the target; a paused one waits until the target is resumed.
    void addAction(Action* action, Node* target, bool paused) override;
    void removeAction(Action* action) override;
    void removeAllActionsFromTarget(Node* target) override;
    /// Removes the first (or every) action of the target with that tag.
    void removeActionByTag(int tag, Node* target) override;
    void removeAllActionsByTag(int tag, Node* target) override;
    Action* getActionByTag(int tag, const Node* target) const override;
    std::size_t getNumberOfRunningActionsInTarget(const Node* target) const override;
    void pauseTarget(Node* target) override;
    void resumeTarget(Node* target) override;
    /// A frame has begun: actions added from now until its update wait for the next frame.
    void beginFrame() { framePending_ = true; }
    /// Steps every unpaused action by `seconds`; done actions are removed. Ends the frame begun.
    void update(double seconds);
    /// Drops every action of every node.
    void removeAllActions();

private:
    struct Running {
        RefPtr<Action> action;
        std::uint64_t pass = 0;  ///< the update pass in which it was added
        bool removed = false;
    };
    struct Entry {
        RefPtr<Node> target;
        std::vector<Running> actions;
        bool paused = false;
    };

    Entry* findEntry(const Node* target) const;
    void markRemoved(Running& running);
    void compact();
    /// The update pass an action added now belongs to; it is stepped only by later passes.
    std::uint64_t passOfAdding() const;

    std::vector<Entry*> entries_;
    std::unordered_map<const Node*, Entry*> byTarget_;
    std::uint64_t pass_ = 0;
    bool updating_ = false;
    bool framePending_ = false;  ///< a frame has begun whose update has not run yet
};

}  // namespace engine
