/*
 * Checks the 2D geometry types and the shared random generator against hand-computed results. The
 * geometry tests build their values locally, while the random tests share one process-wide
 * generator. Each random test therefore seeds that generator first, so neither depends on which
 * test ran before it.
 */
#include "engine/base/geometry.h"

#include <gtest/gtest.h>

#include <set>

#include "engine/base/random.h"

namespace {

using engine::AffineTransform;
using engine::Rect;
using engine::Vec2;

TEST(GeometryTest, TransformComposesInvertsAndBoundsRectangles) {
    const AffineTransform move = AffineTransform::translation(10, 20);
    const AffineTransform scale = AffineTransform::scaling(2, 3);
    const AffineTransform both = move.after(scale);  // scale first, then move
    EXPECT_EQ(both.apply(Vec2(1, 1)), Vec2(12, 23));
    // The inverse undoes the steps in reverse order: (12 - 10) / 2 = 1 and (23 - 20) / 3 = 1. The
    // divisions may round, hence the float comparison.
    const Vec2 back = both.inverted().apply(Vec2(12, 23));
    EXPECT_FLOAT_EQ(back.x, 1);
    EXPECT_FLOAT_EQ(back.y, 1);
    EXPECT_EQ(both.apply(Rect(0, 0, 1, 1)), Rect(10, 20, 2, 3));
}

TEST(GeometryTest, RectEdgesCountAsInsideAndTouchingAsIntersecting) {
    const Rect r(0, 0, 10, 10);
    EXPECT_TRUE(r.containsPoint(Vec2(10, 10)));
    EXPECT_FALSE(r.containsPoint(Vec2(10.01f, 5)));
    EXPECT_TRUE(r.intersectsRect(Rect(10, 10, 5, 5)));
    EXPECT_FALSE(r.intersectsRect(Rect(10.5f, 0, 5, 5)));
    // The union spans x from -5 to 10 and y from 0 to 22, so its size is 15 by 22 although neither
    // input is that large.
    EXPECT_EQ(r.unionWithRect(Rect(-5, 2, 1, 20)), Rect(-5, 0, 15, 22));
}

TEST(RandomTest, SameSeedRepeatsAndValuesStayInRange) {
    auto& random = engine::Random::getInstance();
    random.seed(7);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(random.nextInt());
    // Seeding again must rewind the whole sequence, not just the first value.
    random.seed(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(random.nextInt(), first[i]);
    for (int i = 0; i < 1000; ++i) {
        const float f = random.nextFloat();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
        EXPECT_GE(random.nextInt(), 0);
    }
}

TEST(RandomTest, ValuesSpreadOverTheirRangeAndSeedsDiffer) {
    constexpr int kDraws = 1000;
    auto& random = engine::Random::getInstance();
    random.seed(7);
    std::set<int> distinct;
    int upperHalf = 0;
    double floatSum = 0;
    int negative = 0;
    for (int i = 0; i < kDraws; ++i) {
        const int value = random.nextInt();
        distinct.insert(value);
        if (value > engine::Random::kMax / 2) ++upperHalf;
        floatSum += random.nextFloat();
        if (random.nextMinus1To1() < 0) ++negative;
    }
    // A stuck or narrow generator repeats itself and leans to one side; a fair one at this seed does not.
    EXPECT_GE(distinct.size(), static_cast<std::size_t>(kDraws - 1));
    // Half of 1000 draws is 500, and the tolerance of 100 accepts 400 to 600. The seed is fixed,
    // so the result does not vary between runs.
    EXPECT_NEAR(upperHalf, kDraws / 2, kDraws / 10);
    EXPECT_NEAR(floatSum / kDraws, 0.5, 0.05);
    EXPECT_NEAR(negative, kDraws / 2, kDraws / 10);

    random.seed(7);
    const int fromSeven = random.nextInt();
    random.seed(8);
    EXPECT_NE(random.nextInt(), fromSeven);
}

}  // namespace
