#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "engine/scene/node_runtime.h"

namespace engine {

class Renderer;

/// The window the game draws into: its size in pixels, its safe area and its renderer.
/// The platform decides what a new view is (a desktop window or a headless surface) through the factory.
class GLView : public Ref, public NodeRuntime::Window {
public:
    using Factory = std::function<GLView*(const std::string& title)>;

    /// Makes a view through the platform's factory (autoreleased); a headless view of the default size when
    /// no factory is set.
    static GLView* create(const std::string& title);
    static void setFactory(Factory factory);
    /// A view of the given size with the given renderer (which may be null: nothing is drawn).
    static GLView* createWithRenderer(const std::string& title, const Size& framePixels,
                                      std::unique_ptr<Renderer> renderer);

    bool init() { return true; }
    const std::string& getTitle() const { return title_; }
    /// Frame size in window pixels.
    const Size& getFrameSize() const override { return frameSize_; }
    void setFrameSize(const Size& pixels);
    /// The part of the window not covered by cut-outs, in window pixels (origin bottom-left).
    const Rect& getSafeAreaRect() const { return safeArea_; }
    void setSafeAreaRect(const Rect& rect) { safeArea_ = rect; }
    Renderer* getRenderer() const override { return renderer_.get(); }

    static constexpr float kDefaultWidthPixels = 720;
    static constexpr float kDefaultHeightPixels = 1280;

protected:
    GLView();
    ~GLView() override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);

    std::string title_;
    Size frameSize_{kDefaultWidthPixels, kDefaultHeightPixels};
    Rect safeArea_{0, 0, kDefaultWidthPixels, kDefaultHeightPixels};
    std::unique_ptr<Renderer> renderer_;
};

}  // namespace engine
