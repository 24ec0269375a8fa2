#pragma once

#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

/// A progress bar: shows a fraction of its picture, filled from the left or from the right edge.
class LoadingBar final : public Node {
public:
    /// Which edge the shown part starts from.
    enum class Direction { Left, Right };

    /// A bar of a picture found through the search paths (the placeholder, with a log line, when it cannot
    /// be loaded), showing `percent` (0-100) of it.
    static LoadingBar* create(const std::string& picture, float percent = 0);
    bool init() override;

    /// Shows the whole picture of the file and takes its size.
    void loadTexture(const std::string& picture);
    /// The file the picture came from.
    const std::string& getPictureName() const { return pictureName_; }
    /// How much of the bar shows, clamped to 0-100 percent.
    void setPercent(float percent);
    float getPercent() const { return percent_; }
    void setDirection(Direction direction) { direction_ = direction; }
    Direction getDirection() const { return direction_; }

    void draw(Renderer& renderer, const DrawState& state) override;

    static constexpr float kFullPercent = 100;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    LoadingBar() = default;
    ~LoadingBar() override;

    RefPtr<Texture> texture_;
    std::string pictureName_;
    float percent_ = 0;
    Direction direction_ = Direction::Left;
};

}  // namespace engine
