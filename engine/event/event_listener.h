#pragma once

#include <cstdint>

#include "engine/base/ref.h"

namespace engine {

class Node;

/// Base of the touch and keyboard listeners: how it is registered and whether it is on.
class EventListener : public Ref {
public:
    enum class Kind { TouchOneByOne, Keyboard };

    Kind getKind() const { return kind_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    /// The node of a scene-graph listener; null for a fixed-priority one.
    Node* getSceneGraphNode() const { return node_; }
    int getFixedPriority() const { return fixedPriority_; }
    /// The node whose touches the listener serves: a scene-graph listener's node, else the one given to
    /// setOwner (null when none). Not retained: the owner takes its listener out before it goes.
    Node* getOwner() const { return node_ != nullptr ? node_ : owner_; }
    /// Names the node a fixed-priority listener serves, so that tools can say who took a touch.
    void setOwner(Node* owner) { owner_ = owner; }
    bool isRegistered() const { return registered_; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;
    Kind kind_;
    bool enabled_ = true;
    bool registered_ = false;
    Node* node_ = nullptr;
    Node* owner_ = nullptr;
    int fixedPriority_ = 0;
    std::uint64_t serial_ = 0;  ///< registration order
};

}  // namespace engine
