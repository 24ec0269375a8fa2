/*
 * Sizes a scene from the window frame during init, so setWindow must come first.
 */
#include "engine/scene/scene.h"

#include "engine/scene/node_runtime.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    setContentSize(NodeRuntime::window().getFrameSize());
    return true;
}

}  // namespace engine
