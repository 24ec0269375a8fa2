#pragma once

#include <vector>

#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/sprite_frame.h"

namespace engine {

/// Frames shown one after another, each for the same time.
class Animation final : public Ref {
public:
    /// Frames, seconds per frame, and whether the sprite shows its first picture again at the end.
    static Animation* create(const std::vector<SpriteFrame*>& frames, double secondsPerFrame,
                             bool restoreOriginalFrame);
    bool init() { return true; }

    const std::vector<RefPtr<SpriteFrame>>& getFrames() const { return frames_; }
    double getDelayPerUnit() const { return secondsPerFrame_; }
    bool getRestoreOriginalFrame() const { return restoreOriginalFrame_; }
    double getDuration() const { return secondsPerFrame_ * static_cast<double>(frames_.size()); }

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    Animation() = default;

    std::vector<RefPtr<SpriteFrame>> frames_;
    double secondsPerFrame_ = 0;
    bool restoreOriginalFrame_ = false;
};

}  // namespace engine
