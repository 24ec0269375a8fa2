/*
 * Creates layers that take the director's window size as their content size.
 */
#include "engine/scene/layer.h"

#include "engine/app/director.h"

namespace engine {

Layer* Layer::create() {
    return createAutoreleased<Layer>();
}

bool Layer::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
