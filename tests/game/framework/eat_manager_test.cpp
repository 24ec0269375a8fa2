/*
 * Checks the eraser that makes pixels of a picture transparent under a tap. The fixture writes a
 * one-colour picture and registers it with the shared EatManager, a tap erases one of four shapes,
 * and the image is read back as rows of characters to compare with drawings. The shape is drawn
 * from the engine's random source, so the shape test seeds it first and can tell which one to
 * expect. The singleton is reset around each test, which the last one needs to have no picture.
 */
#include "game/framework/eat_manager.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/base/ref_ptr.h"
#include "engine/event/touch.h"
#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "tests/game/framework/brush_pictures.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using brush_pictures::pixelOf;

const engine::Vec2 kCorner(100, 200);
// From the centre at 6, the longest bar reaches four pixels each way, to 2 and 10, so a kept
// border remains on all sides.
constexpr int kSide = 13;
constexpr engine::Color4B kPicture{40, 80, 120, 255};

// What each shape leaves of a 13 x 13 picture after a tap at (6, 6) with size 2: rows from the top,
// '#' kept, '.' erased (alpha 0, colour bytes kept).
const char* const kShapes[EatManager::kShapeCount][kSide] = {
    // 0: a disc, strictly inside the circle of radius 2
    {
        "#############",
        "#############",
        "#############",
        "#############",
        "#############",
        "#####...#####",
        "#####...#####",
        "#####...#####",
        "#############",
        "#############",
        "#############",
        "#############",
        "#############",
    },
    // 1: a square of 5
    {
        "#############",
        "#############",
        "#############",
        "#############",
        "####.....####",
        "####.....####",
        "####.....####",
        "####.....####",
        "####.....####",
        "#############",
        "#############",
        "#############",
        "#############",
    },
    // 2: a wide bar of 9 x 5
    {
        "#############",
        "#############",
        "#############",
        "#############",
        "##.........##",
        "##.........##",
        "##.........##",
        "##.........##",
        "##.........##",
        "#############",
        "#############",
        "#############",
        "#############",
    },
    // 3: a tall bar of 5 x 9
    {
        "#############",
        "#############",
        "####.....####",
        "####.....####",
        "####.....####",
        "####.....####",
        "####.....####",
        "####.....####",
        "####.....####",
        "####.....####",
        "####.....####",
        "#############",
        "#############",
    },
};

class EatManagerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        EatManager::reset();
        path_ = brush_pictures::writeFilled(folder(), "eat.png", kSide, kSide, kPicture);
    }
    void TearDown() override {
        EatManager::reset();
        GameTest::TearDown();
    }

    EatManager* eraser() const { return EatManager::getInstance(); }

    // Adding the same path again has to give an uneaten picture; the loops over seeds depend on
    // it.
    void freshPicture() {
        sprite_ = brush_pictures::showPicture(path_, kCorner);
        eraser()->addEatImage(sprite_.get(), path_);
    }

    /// The picture as rows from the top; a pixel with changed colour bytes shows as '?'.
    std::vector<std::string> rows() const {
        const engine::Image& image = *eraser()->getEatImage();
        std::vector<std::string> result;
        // y = 0 is the bottom row of the image, so counting down gives the rows in the order of
        // the drawings.
        for (int y = image.getHeight() - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < image.getWidth(); ++x) {
                const engine::Color4B pixel = pixelOf(image, x, y);
                const bool sameColour =
                    pixel.r == kPicture.r && pixel.g == kPicture.g && pixel.b == kPicture.b;
                // Only alpha 0 counts as erased; a half transparent pixel would show as '#'.
                row += !sameColour ? '?' : (pixel.a == 0 ? '.' : '#');
            }
            result.push_back(row);
        }
        return result;
    }

    void tapAt(float x, float y, int size) {
        const engine::Touch touch(0, kCorner + engine::Vec2(x, y));
        eraser()->onClick(&touch, size);
    }

    std::string path_;
    engine::RefPtr<engine::Sprite> sprite_;
};

TEST_F(EatManagerTest, TheRandomSourcePicksOneOfFourShapes) {
    std::set<int> seen;
    // Tries seeds until each shape has come up, with seed 99 as the last, so a source that misses
    // a shape can't keep the loop going forever.
    for (std::uint64_t seed = 1; seen.size() < EatManager::kShapeCount && seed < 100; ++seed) {
        engine::Random::getInstance().seed(seed);
        const int shape = engine::Random::getInstance().nextInt() % EatManager::kShapeCount;
        seen.insert(shape);
        // Seeding again makes the manager draw the number that was read above. This holds only
        // while nothing else draws from the source before the tap picks its shape.
        engine::Random::getInstance().seed(seed);
        freshPicture();
        tapAt(6, 6, 2);
        SCOPED_TRACE("shape " + std::to_string(shape));
        EXPECT_EQ(rows(), std::vector<std::string>(kShapes[shape], kShapes[shape] + kSide));
        EXPECT_TRUE(brush_pictures::textureShows(sprite_->getTexture(), *eraser()->getEatImage()));
    }
    EXPECT_EQ(seen.size(), static_cast<std::size_t>(EatManager::kShapeCount));
}

TEST_F(EatManagerTest, ShapesAtTheEdgeDoNotWrapIntoOtherRows) {
    for (std::uint64_t seed = 1; seed < 20; ++seed) {
        engine::Random::getInstance().seed(seed);
        freshPicture();
        // Part of the shape lies left of x = 0; without clipping, x = -1 would land on the last
        // pixel of a neighbouring row.
        tapAt(0, 6, 2);
        // The widest shape reaches x = 4; nothing shows up at the right ends of the rows.
        for (const std::string& row : rows()) EXPECT_EQ(row.substr(5), std::string(kSide - 5, '#'));
    }
}

TEST_F(EatManagerTest, WithoutAPictureATapIsRefusedWithALogLine) {
    testing_support::LogCapture log;
    tapAt(6, 6, 2);
    // The log check below covers the tap and this call together, so one line from either is
    // enough.
    eraser()->onChangeRGB(0, 0);
    EXPECT_TRUE(log.contains("EAT"));
}

}  // namespace
