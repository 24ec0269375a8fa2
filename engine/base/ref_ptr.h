#pragma once

#include <utility>

namespace engine {

/// Owning pointer to a reference-counted object: retains what it holds, releases on reset.
template <class T>
class RefPtr final {
public:
    RefPtr() = default;
    RefPtr(T* object) : object_(object) { retainHeld(); }  // NOLINT: implicit on purpose
    RefPtr(const RefPtr& other) : object_(other.object_) { retainHeld(); }
    RefPtr(RefPtr&& other) noexcept : object_(std::exchange(other.object_, nullptr)) {}
    ~RefPtr() { releaseHeld(); }

    RefPtr& operator=(const RefPtr& other) { return *this = other.object_; }
    RefPtr& operator=(RefPtr&& other) noexcept {
        if (this != &other) {
            releaseHeld();
            object_ = std::exchange(other.object_, nullptr);
        }
        return *this;
    }
    RefPtr& operator=(T* object) {
        if (object != object_) {
            T* previous = object_;
            object_ = object;
            retainHeld();
            if (previous != nullptr) previous->release();
        }
        return *this;
    }

    /// Takes over the creator's reference of a new object instead of adding one of its own.
    static RefPtr adopt(T* object) {
        RefPtr held;
        held.object_ = object;
        return held;
    }

    void reset() { *this = nullptr; }
    T* get() const { return object_; }
    T* operator->() const { return object_; }
    T& operator*() const { return *object_; }
    explicit operator bool() const { return object_ != nullptr; }
    bool operator==(const T* other) const { return object_ == other; }
    bool operator!=(const T* other) const { return object_ != other; }

private:
    void retainHeld() {
        if (object_ != nullptr) object_->retain();
    }
    void releaseHeld() {
        if (object_ != nullptr) std::exchange(object_, nullptr)->release();
    }

    T* object_ = nullptr;
};

}  // namespace engine
