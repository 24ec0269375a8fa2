#pragma once

#include <vector>

namespace engine {

class Ref;

/// Objects whose creator's reference is dropped at the end of the current frame.
class AutoreleasePool final {
public:
    static AutoreleasePool& getInstance();

    /// Queues one release of the object for the next drain.
    void addObject(Ref* object);
    /// Releases every queued object once; objects queued while draining wait for the next drain.
    void drain();
    /// Whether the object is queued (more than once counts once).
    bool contains(const Ref* object) const;
    std::size_t size() const { return objects_.size(); }

private:
    AutoreleasePool() = default;
    std::vector<Ref*> objects_;
};

}  // namespace engine
