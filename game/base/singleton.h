#pragma once

#include <memory>
#include <type_traits>

#include "engine/base/ref.h"
#include "engine/base/ref_ptr.h"
#include "engine/scene/node.h"

/// Every game singleton made so far, so that a test fixture can drop them all at once; the game itself
/// never drops one.
class SingletonRegistry final {
public:
    SingletonRegistry() = delete;

    /// Drops every game singleton, the newest first; one made again while the others are dropped (by a
    /// destructor, say) is dropped too.
    static void resetAll();

private:
    template <class T>
    friend class Singleton;

    /// Lists a singleton's reset, which answers whether there was an instance to drop.
    static void add(bool (*reset)());
};

/// The one instance of T, made on first use: a reference-counted T (a layer, say) through
/// engine::createAutoreleased and held by a reference, any other T with new and held alone. T derives
/// from Singleton<T> and befriends it (and createAutoreleased) when its constructor is private; work that
/// a new instance needs goes into its constructor or, for a reference-counted T, its init().
template <class T>
class Singleton {
public:
    /// The instance, made on first use.
    static T* getInstance() {
        auto& held = holder();
        if (!held) {
            held = make();
            list();
        }
        return held.get();
    }

    /// Drops the instance (a node is taken off its parent first), so that the next getInstance() starts
    /// afresh; for test fixtures, through SingletonRegistry::resetAll().
    static void reset() { drop(); }

protected:
    Singleton() = default;
    ~Singleton() = default;

private:
    // Deduced where they are first used, once T is complete.
    template <class U>
    using Holder =
        std::conditional_t<std::is_base_of_v<engine::Ref, U>, engine::RefPtr<U>, std::unique_ptr<U>>;

    static auto& holder() {
        static Holder<T> held;
        return held;
    }

    static auto make() {
        if constexpr (std::is_base_of_v<engine::Ref, T>) {
            return Holder<T>(engine::createAutoreleased<T>());
        } else {
            return Holder<T>(new T());
        }
    }

    static bool drop() {
        auto& held = holder();
        if (!held) return false;
        if constexpr (std::is_base_of_v<engine::Node, T>) held->removeFromParent();
        held.reset();
        return true;
    }

    static void list() {
        static const bool listed = (SingletonRegistry::add(&Singleton::drop), true);
        static_cast<void>(listed);
    }
};
