/*
 * Gives the desktop program an application whose window opens and keeps running without game code.
 * Launching fetches the shared director, and going to the background or returning stops or
 * restarts its animation.
 */
#include <memory>

#include "desktop/game_entry.h"
#include "engine/app/application.h"
#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/scene/scene.h"

namespace desktop {
namespace {

// Until the game's delegate joins the program, it runs an empty scene in the window.
class BlankApplication final : public engine::Application {
public:
    bool applicationDidFinishLaunching() override {
        engine::Director* director = engine::Director::getInstance();
        // A view that is already set is kept, and one has to be in place before the scene starts.
        if (director->getOpenGLView() == nullptr) director->setOpenGLView(engine::GLView::create("Brimlowe"));
        director->runWithScene(engine::Scene::create());
        return true;
    }
    void applicationDidEnterBackground() override { engine::Director::getInstance()->stopAnimation(); }
    void applicationWillEnterForeground() override { engine::Director::getInstance()->startAnimation(); }
};

}  // namespace

std::unique_ptr<engine::Application> createGameApplication() { return std::make_unique<BlankApplication>(); }

}  // namespace desktop
