/*
 * Makes a scene node and gives it the window's size once, in init.
 */
#include "engine/scene/scene.h"

#include "engine/app/director.h"

namespace engine {

Scene* Scene::create() {
    return createAutoreleased<Scene>();
}

bool Scene::init() {
    setContentSize(Director::getInstance()->getWinSize());
    return true;
}

}  // namespace engine
