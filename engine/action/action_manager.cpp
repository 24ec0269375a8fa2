/*
 * Keeps one entry per node, found by address through a map, and steps the entries' actions in the
 * order they were added. Adding starts an action at once, but a pass number on it decides which
 * update steps it first. Removal stops an action and only flags it; the flagged slots are erased
 * by compaction, which waits until no update is running. An entry left without actions is deleted,
 * which gives up its hold on the node.
 */
#include "engine/action/action_manager.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

ActionManager::~ActionManager() {
    removeAllActions();
}

ActionManager::Entry* ActionManager::findEntry(const Node* target) const {
    auto it = byTarget_.find(target);
    return it == byTarget_.end() ? nullptr : it->second;
}

void ActionManager::addAction(Action* action, Node* target, bool paused) {
    if (action == nullptr || target == nullptr) return;
    if (action->isRunning()) {
        Log::warning("ACTION", "an action already running on a node was run again; ignored");
        return;
    }
    Entry* entry = findEntry(target);
    if (entry == nullptr) {
        entry = new Entry;
        entry->target = target;
        entries_.push_back(entry);
        byTarget_[target] = entry;
    }
    // The flag belongs to the whole entry, so the latest add decides for the node's earlier
    // actions too.
    entry->paused = paused;
    entry->actions.push_back(Running{RefPtr<Action>(action), passOfAdding(), false});
    action->startWithTarget(target);
}

// With pass_ at 7 and a frame begun, an action added gets 8; the coming update raises pass_ to 8
// and skips it, and pass 9 steps it first. Outside a frame it gets 0, which no update's pass
// equals, so the next update steps it.
std::uint64_t ActionManager::passOfAdding() const {
    if (updating_) return pass_;
    return framePending_ ? pass_ + 1 : 0;
}

void ActionManager::markRemoved(Running& running) {
    // The flag is set before stop() runs, so a removal made from within stop() ends here and does
    // not stop the action twice.
    if (running.removed) return;
    running.removed = true;
    running.action->stop();
}

void ActionManager::removeAction(Action* action) {
    if (action == nullptr) return;
    for (Entry* entry : entries_) {
        for (Running& running : entry->actions) {
            if (running.action == action) markRemoved(running);
        }
    }
    // During an update the erasing is left to its end, since it would shift the positions the
    // loops there count by.
    if (!updating_) compact();
}

void ActionManager::removeAllActionsFromTarget(Node* target) {
    Entry* entry = findEntry(target);
    if (entry == nullptr) return;
    for (Running& running : entry->actions) markRemoved(running);
    if (!updating_) compact();
}

void ActionManager::removeActionByTag(int tag, Node* target) {
    Entry* entry = findEntry(target);
    if (entry == nullptr) return;
    for (Running& running : entry->actions) {
        if (!running.removed && running.action->getTag() == tag) {
            markRemoved(running);
            break;
        }
    }
    if (!updating_) compact();
}

void ActionManager::removeAllActionsByTag(int tag, Node* target) {
    Entry* entry = findEntry(target);
    if (entry == nullptr) return;
    for (Running& running : entry->actions) {
        if (running.action->getTag() == tag) markRemoved(running);
    }
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    const Entry* entry = findEntry(target);
    if (entry == nullptr) return nullptr;
    for (const Running& running : entry->actions) {
        if (!running.removed && running.action->getTag() == tag) return running.action.get();
    }
    return nullptr;
}

std::size_t ActionManager::getNumberOfRunningActionsInTarget(const Node* target) const {
    const Entry* entry = findEntry(target);
    if (entry == nullptr) return 0;
    return static_cast<std::size_t>(std::count_if(entry->actions.begin(), entry->actions.end(),
                                                  [](const Running& r) { return !r.removed; }));
}

void ActionManager::pauseTarget(Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = true;
}

void ActionManager::resumeTarget(Node* target) {
    if (Entry* entry = findEntry(target)) entry->paused = false;
}

void ActionManager::update(double seconds) {
    ++pass_;
    updating_ = true;
    // Sizes are read anew on each turn because a step may add nodes or actions; those carry the
    // current pass and are skipped.
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        Entry* entry = entries_[i];
        for (std::size_t j = 0; j < entry->actions.size(); ++j) {
            // Checked before each action, so one that pauses its own node holds back the node's
            // remaining actions in this same pass.
            if (entry->paused) break;
            if (entry->actions[j].removed || entry->actions[j].pass == pass_) continue;
            RefPtr<Action> action = entry->actions[j].action;  // the vector may grow while it steps
            action->step(seconds);
            // Looked up by index again because the step may have moved the vector's storage;
            // nothing is erased meanwhile, so j still means this action.
            if (action->isDone()) markRemoved(entry->actions[j]);
        }
    }
    updating_ = false;
    framePending_ = false;
    compact();
}

void ActionManager::compact() {
    std::vector<Entry*> emptied;
    for (Entry* entry : entries_) {
        auto& actions = entry->actions;
        actions.erase(
            std::remove_if(actions.begin(), actions.end(), [](const Running& r) { return r.removed; }),
            actions.end());
        if (actions.empty()) emptied.push_back(entry);
    }
    if (emptied.empty()) return;
    entries_.erase(
        std::remove_if(entries_.begin(), entries_.end(), [](Entry* e) { return e->actions.empty(); }),
        entries_.end());
    // The key is read from the entry, so this must come before the entries are deleted.
    for (Entry* entry : emptied) byTarget_.erase(entry->target.get());
    // Deleting an entry may free its node, whose destructor must find the manager consistent.
    for (Entry* entry : emptied) delete entry;
}

void ActionManager::removeAllActions() {
    for (Entry* entry : entries_) {
        for (Running& running : entry->actions) markRemoved(running);
    }
    if (!updating_) compact();
}

}  // namespace engine
