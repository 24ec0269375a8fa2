/*
 * Builds an autoreleased Layer sized to the window's frame, read once in init.
 */
#include "engine/event/layer.h"

#include "engine/scene/node_runtime.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    setContentSize(NodeRuntime::window().getFrameSize());
    return true;
}

}  // namespace engine
