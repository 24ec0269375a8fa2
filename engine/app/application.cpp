/*
 * Keeps two process-wide values: the current delegate, which registers itself when constructed,
 * and the surface attributes, which can be set without a delegate.
 */
#include "engine/app/application.h"

namespace engine {
namespace {
Application* current = nullptr;
GLContextAttrs& contextAttrs() {
    static GLContextAttrs attrs;
    return attrs;
}
}  // namespace

Application::Application() {
    current = this;
}

Application::~Application() {
    // An older delegate's end must not unregister a newer one.
    if (current == this) current = nullptr;
}

Application* Application::getInstance() {
    return current;
}

void Application::setGLContextAttrs(const GLContextAttrs& attrs) {
    contextAttrs() = attrs;
}

const GLContextAttrs& Application::getGLContextAttrs() {
    return contextAttrs();
}

}  // namespace engine
