#pragma once

#include <cstddef>
#include <initializer_list>
#include <vector>

#include "engine/action/action_composite.h"
#include "engine/base/ref_ptr.h"

namespace engine {

/// Runs its parts one after another. A part starts when the previous one ends, inside the same frame and
/// with the time that one left over. Once the sequence is stopped (a callback removed its node) no further
/// part runs.
class Sequence final : public ActionComposite {
public:
    /// Runs `parts` in order; null parts are logged and left out. No parts: done at the first step.
    static Sequence* create(std::initializer_list<Action*> parts) {
        return create(std::vector<Action*>(parts));
    }
    static Sequence* create(const std::vector<Action*>& parts);

    void startWithTarget(Node* target) override;
    /// Stops the part that is running, then the sequence.
    void stop() override;
    double step(double seconds) override;
    /// Sum of the parts' durations in seconds; kUnbounded when one of them never ends.
    double getDuration() const override;
    Sequence* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    explicit Sequence(const std::vector<Action*>& parts);
    bool init() { return true; }

    std::vector<RefPtr<Action>> parts_;
    std::size_t current_ = 0;
    bool currentStarted_ = false;
};

}  // namespace engine
