#pragma once

#include "engine/scene/node.h"

namespace engine {

/// The root of what is drawn; as large as the window.
class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
};

}  // namespace engine
