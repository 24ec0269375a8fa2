/*
 * Checks how long singletons live: made on first request, dropped by a reset of their class, or
 * dropped together through the registry. The test classes push a name into a shared list from
 * their destructors, so a test can read both whether and in what order instances went. The fixture
 * resets the registry and drains the pool before it clears the list, because both steps may still
 * run destructors that write to it.
 */
#include "game/base/singleton.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/autorelease_pool.h"
#include "engine/scene/node.h"

namespace {

std::vector<std::string>& dropped() {
    static std::vector<std::string> names;
    return names;
}

class Plain final : public Singleton<Plain> {
public:
    ~Plain() { dropped().push_back("plain"); }
    int value = 0;

private:
    // The constructor is private, so the base class needs friendship to make the instance.
    friend class Singleton<Plain>;
    Plain() = default;
};

class Counted final : public engine::Node, public Singleton<Counted> {
public:
    ~Counted() override { dropped().push_back("counted"); }
};

// Made only by the test of the order, so that no other test lists them first.
template <int N>
class Numbered final : public Singleton<Numbered<N>> {
public:
    ~Numbered() { dropped().push_back("numbered " + std::to_string(N)); }
};

// Its destructor asks for the plain singleton again, as a view's destructor may ask for a manager.
class AsksOnTheWayOut final : public Singleton<AsksOnTheWayOut> {
public:
    ~AsksOnTheWayOut() {
        dropped().push_back("asks");
        Plain::getInstance()->value = 7;
    }
};

class SingletonTest : public ::testing::Test {
protected:
    void SetUp() override {
        SingletonRegistry::resetAll();
        engine::AutoreleasePool::getInstance().drain();
        dropped().clear();
    }
    void TearDown() override {
        SingletonRegistry::resetAll();
        engine::AutoreleasePool::getInstance().drain();
    }
};

TEST_F(SingletonTest, TheInstanceIsMadeOnceAndAResetStartsAfresh) {
    Plain* first = Plain::getInstance();
    first->value = 3;
    EXPECT_EQ(Plain::getInstance(), first);
    Plain::reset();
    EXPECT_EQ(dropped(), std::vector<std::string>{"plain"});
    // The value shows that the instance is new. Its address could not, since the allocator may
    // hand out the freed block again.
    EXPECT_EQ(Plain::getInstance()->value, 0);
}

TEST_F(SingletonTest, ACountedInstanceIsHeldAndTakenOffItsParentOnReset) {
    Counted* layer = Counted::getInstance();
    // Draining gives up autoreleased references, so the layer outlives this line only through a
    // reference held elsewhere.
    engine::AutoreleasePool::getInstance().drain();
    EXPECT_EQ(Counted::getInstance(), layer) << "the helper holds a reference";
    engine::Node* parent = engine::Node::create();
    parent->addChild(layer);
    Counted::reset();
    EXPECT_TRUE(parent->getChildren().empty());
    EXPECT_EQ(dropped(), std::vector<std::string>{"counted"});
}

TEST_F(SingletonTest, ResetAllDropsEveryInstanceTheNewestFirst) {
    Numbered<1>::getInstance();
    Numbered<2>::getInstance();
    Numbered<3>::getInstance();
    SingletonRegistry::resetAll();
    const std::vector<std::string> newestFirst{"numbered 3", "numbered 2", "numbered 1"};
    EXPECT_EQ(dropped(), newestFirst);
    SingletonRegistry::resetAll();
    EXPECT_EQ(dropped(), newestFirst) << "nothing is left to drop";
}

TEST_F(SingletonTest, OneMadeAgainWhileTheOthersAreDroppedIsDroppedToo) {
    Plain::getInstance();
    AsksOnTheWayOut::getInstance();
    SingletonRegistry::resetAll();
    // The asking one is newer and goes first, so its name comes before the single "plain".
    EXPECT_EQ(dropped(), (std::vector<std::string>{"asks", "plain"}));
    dropped().clear();
    // A plain instance left over would be destroyed here and put its name into the list just
    // cleared.
    Plain::reset();
    EXPECT_TRUE(dropped().empty()) << "the plain one made on the way out was dropped as well";
}

}  // namespace
