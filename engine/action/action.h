#pragma once

#include "engine/base/ref.h"

namespace engine {

class Node;

/// Something a node does over time. Stepping hands back the time it did not use, so a sequence moves on to
/// its next part within the same frame and one long step equals many short ones.
class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    /// Binds the action to its node and starts it from the beginning.
    virtual void startWithTarget(Node* target);
    /// Ends the action early or after it is done; the node is forgotten. Safe to call twice.
    virtual void stop();
    /// Advances by `seconds`; returns the seconds left over once the action is done (0 while it runs).
    virtual double step(double seconds) = 0;
    virtual bool isDone() const = 0;
    /// A fresh copy that has not started.
    virtual Action* clone() const = 0;
    /// Length in seconds; kUnbounded for actions that never end by themselves.
    virtual double getDuration() const = 0;
    static constexpr double kUnbounded = -1;

    Node* getTarget() const { return target_; }
    /// Whether the action runs on a node now (started and not stopped).
    bool isRunning() const { return target_ != nullptr; }
    void setTag(int tag) { tag_ = tag; }
    int getTag() const { return tag_; }

protected:
    Action() = default;

private:
    Node* target_ = nullptr;
    int tag_ = kInvalidTag;
};

/// An action spread over a duration; subclasses implement update(t) for t from 0 to 1.
class ActionInterval : public Action {
public:
    void startWithTarget(Node* target) override;
    double step(double seconds) override;
    bool isDone() const override { return done_; }
    double getDuration() const override { return duration_; }
    double getElapsed() const { return elapsed_; }
    /// Puts the node where the action is at fraction t (0..1) of its duration.
    virtual void update(float t) = 0;

protected:
    explicit ActionInterval(double durationSeconds);
    void setDuration(double seconds) { duration_ = seconds < 0 ? 0 : seconds; }

private:
    double duration_ = 0;
    double elapsed_ = 0;
    bool done_ = false;
};

/// An action that happens at once; subclasses implement execute().
class ActionInstant : public Action {
public:
    void startWithTarget(Node* target) override;
    double step(double seconds) override;
    bool isDone() const override { return done_; }
    double getDuration() const override { return 0; }
    /// Does the action's one thing to the node.
    virtual void execute() = 0;

private:
    bool done_ = false;
};

}  // namespace engine
