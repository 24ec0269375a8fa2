#include <gtest/gtest.h>

#include "engine/base/geometry.h"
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
    EXPECT_EQ(r.unionWithRect(Rect(-5, 2, 1, 20)), Rect(-5, 0, 15, 22));
}

TEST(RandomTest, SameSeedRepeatsAndValuesStayInRange) {
    auto& random = engine::Random::getInstance();
    random.seed(7);
    std::vector<int> first;
    for (int i = 0; i < 100; ++i) first.push_back(random.nextInt());
    random.seed(7);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(random.nextInt(), first[i]);
    for (int i = 0; i < 1000; ++i) {
        const float f = random.nextFloat();
        EXPECT_GE(f, 0.0f);
        EXPECT_LT(f, 1.0f);
        EXPECT_GE(random.nextInt(), 0);
    }
}

}  // namespace
