/*
 * Builds views, either through a factory the platform installs or, without one, at the default
 * size with no renderer.
 */
#include "engine/app/gl_view.h"

#include "engine/render/renderer.h"

namespace engine {
namespace {
// A local static is built on first use, so a factory can be set even during static initialisation.
GLView::Factory& factory() {
    static GLView::Factory instance;
    return instance;
}
}  // namespace

// Defined here because destroying the renderer needs its full type.
GLView::GLView() = default;
GLView::~GLView() = default;

void GLView::setFactory(Factory f) {
    factory() = std::move(f);
}

GLView* GLView::create(const std::string& title) {
    if (factory()) return factory()(title);
    return createWithRenderer(title, Size(kDefaultWidthPixels, kDefaultHeightPixels), nullptr);
}

GLView* GLView::createWithRenderer(const std::string& title, const Size& framePixels,
                                   std::unique_ptr<Renderer> renderer) {
    GLView* view = createAutoreleased<GLView>();
    view->title_ = title;
    view->setFrameSize(framePixels);
    view->renderer_ = std::move(renderer);
    return view;
}

void GLView::setFrameSize(const Size& pixels) {
    frameSize_ = pixels;
    // Resets the safe area, so setSafeAreaRect() must come after a size change.
    safeArea_ = Rect(0, 0, pixels.width, pixels.height);
}

}  // namespace engine
