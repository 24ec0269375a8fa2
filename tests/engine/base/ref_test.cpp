/*
 * Checks the reference-counting rules of the engine's objects: who keeps an object alive and
 * exactly when it is deleted. A counting subclass reports its own destruction through an outside
 * integer, so deletion stays observable after the object is gone.
 */
#include "engine/base/ref.h"

#include <gtest/gtest.h>

#include "engine/base/autorelease_pool.h"
#include "engine/base/ref_ptr.h"

namespace {

class Counted : public engine::Ref {
public:
    // The counter must outlive the object, because the destructor writes through this pointer.
    explicit Counted(int* deletions) : deletions_(deletions) {}
    ~Counted() override { ++*deletions_; }
    bool init() { return initOk; }
    bool initOk = true;

private:
    int* deletions_;
};

class FailingInit : public engine::Ref {
public:
    bool init() { return false; }
};

TEST(RefTest, AutoreleasedObjectLivesUntilDrainUnlessRetained) {
    int deletions = 0;
    auto* kept = engine::createAutoreleased<Counted>(&deletions);
    auto* dropped = engine::createAutoreleased<Counted>(&deletions);
    kept->retain();
    EXPECT_TRUE(engine::AutoreleasePool::getInstance().contains(dropped));
    // Draining gives up the pool's reference to both objects. The retained one goes from 2 to 1
    // and survives, and the other reaches 0 and is deleted.
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(deletions, 1);
    EXPECT_EQ(kept->getReferenceCount(), 1);
    kept->release();
    EXPECT_EQ(deletions, 2);
}

TEST(RefTest, FailedInitGivesNull) {
    EXPECT_EQ(engine::createAutoreleased<FailingInit>(), nullptr);
}

TEST(RefTest, RefPtrRetainsAndReleasesAcrossCopiesMovesAndReassignment) {
    int deletions = 0;
    auto* object = new Counted(&deletions);
    {
        engine::RefPtr<Counted> first(object);
        object->release();  // the pointers now own it alone
        engine::RefPtr<Counted> second = first;
        EXPECT_EQ(object->getReferenceCount(), 2);
        // A move hands the reference over, so the count stays at 2 and the source pointer becomes
        // empty.
        engine::RefPtr<Counted> third = std::move(second);
        EXPECT_EQ(object->getReferenceCount(), 2);
        EXPECT_FALSE(second);
        first = object;  // self-assignment of the same object changes nothing
        EXPECT_EQ(object->getReferenceCount(), 2);
        // The third pointer still holds the object here, so the deletion happens only when the
        // block ends.
        first.reset();
        EXPECT_EQ(deletions, 0);
    }
    EXPECT_EQ(deletions, 1);
}

}  // namespace
