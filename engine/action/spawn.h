#pragma once

#include <initializer_list>
#include <vector>

#include "engine/action/action_composite.h"
#include "engine/base/ref_ptr.h"

namespace engine {

/// Runs its parts together; it is done when the longest one is.
class Spawn final : public ActionComposite {
public:
    /// Runs `parts` at the same time; null parts are logged and left out. No parts: done at the first step.
    static Spawn* create(std::initializer_list<Action*> parts) { return create(std::vector<Action*>(parts)); }
    static Spawn* create(const std::vector<Action*>& parts);

    void startWithTarget(Node* target) override;
    /// Stops every part, then the spawn.
    void stop() override;
    double step(double seconds) override;
    /// The longest part's duration in seconds; kUnbounded when one of them never ends.
    double getDuration() const override;
    Spawn* clone() const override;

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    explicit Spawn(const std::vector<Action*>& parts);
    bool init() { return true; }

    std::vector<RefPtr<Action>> parts_;
};

}  // namespace engine
