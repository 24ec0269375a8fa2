#pragma once

#include <new>

namespace engine {

/// Intrusive reference count. A new object starts with one reference owned by its creator.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    /// Adds one reference.
    void retain();
    /// Drops one reference; the object is deleted when none is left.
    void release();
    /// Hands the creator's reference to the autorelease pool, drained at the end of the frame.
    Ref* autorelease();
    /// Current number of references.
    int getReferenceCount() const { return referenceCount_; }

protected:
    Ref() = default;
    virtual ~Ref();

private:
    int referenceCount_ = 1;
};

/// Builds T the engine way: new without throwing, init(), then autorelease. Null when init() fails.
template <class T, class... Args>
T* createAutoreleased(Args&&... args) {
    T* object = new (std::nothrow) T(static_cast<Args&&>(args)...);
    if (object == nullptr) return nullptr;
    if (!object->init()) {
        object->release();
        return nullptr;
    }
    object->autorelease();
    return object;
}

}  // namespace engine
