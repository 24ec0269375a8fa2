#pragma once

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace engine {

/// Hops the node along parabolas while it moves by an offset; each hop rises `height` above the line.
class JumpBy : public ActionInterval {
public:
    /// Moves by `delta` (parent space) over `seconds` in `jumps` hops `height` units high; negative jumps
    /// are logged and taken as none.
    static JumpBy* create(double seconds, const Vec2& delta, float height, int jumps);
    void startWithTarget(Node* target) override;
    void update(float t) override;
    JumpBy* clone() const override { return create(getDuration(), delta_, height_, jumps_); }

protected:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    JumpBy(double seconds, const Vec2& delta, float height, int jumps);
    bool init() { return true; }
    const Vec2& getStart() const { return start_; }
    void setDelta(const Vec2& delta) { delta_ = delta; }
    float getHeight() const { return height_; }
    int getJumps() const { return jumps_; }

private:
    Vec2 start_;
    Vec2 delta_;
    float height_ = 0;
    int jumps_ = 0;
};

}  // namespace engine
