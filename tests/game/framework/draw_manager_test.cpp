/*
 * Checks the brush that paints one picture's pixels into another, down to exact bytes. A step
 * starts with onDrawBegan, which sets the last point, and goes on with onDrawImage, which paints
 * the path from there in the cached image of the picture file. The sprite's texture follows only
 * on some steps or at onDrawEnd, so the tests look at the image and the texture separately. The
 * shared DrawManager keeps images by path, hence the reset around each test and a new file name
 * for each picture. Sizes, far points, a missing file and a null sprite are checked as well.
 */
#include "game/framework/draw_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "tests/game/framework/brush_pictures.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using brush_pictures::pixelOf;
using brush_pictures::text;

constexpr int kWidth = 10;
constexpr int kHeight = 8;
// The sprite's bottom-left corner in the window, so that every step goes through the sprite's space.
const engine::Vec2 kCorner(100, 200);

constexpr engine::Color4B kPainted{200, 100, 50, 255};
// The alpha of 0 takes part in the blend like the other bytes, so a painted pixel fades from 255
// to 153, 91 and 54; green goes from 100 to 160, as 60 + 100.
constexpr engine::Color4B kColour{0, 250, 100, 0};
// kPainted blended toward kColour once, twice and three times: each byte int(0.6 x painted + 0.4 x colour).
constexpr engine::Color4B kBlended[] = {kPainted, {120, 160, 70, 153}, {72, 196, 82, 91}, {43, 217, 89, 54}};

// Turns picture pixels, counted from the bottom left corner, into a window point; (5, 4) becomes
// (105, 204).
engine::Vec2 world(float x, float y) {
    return kCorner + engine::Vec2(x, y);
}

class DrawManagerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        DrawManager::reset();
        colourFile_ = brush_pictures::writeFilled(folder(), "colour.png", kWidth, kHeight, kColour);
    }
    void TearDown() override {
        DrawManager::reset();
        GameTest::TearDown();
    }

    DrawManager* brush() const { return DrawManager::getInstance(); }

    /// A fresh painted picture of its own name and a sprite showing it.
    std::string newPicture(const std::string& name, engine::Color4B colour = kPainted) {
        const std::string path = brush_pictures::writeFilled(folder(), name, kWidth, kHeight, colour);
        sprite_ = brush_pictures::showPicture(path, kCorner);
        return path;
    }

    /// One step with the finger still at (x, y) picture pixels.
    void dab(const std::string& picture, float x, float y, int radius = 1, DRAWTYPE type = DRAW_CLEAR) {
        // Beginning at the same point gives a path of length 0, which still paints the circle and
        // one lying band. The pixel under the finger is in both, so one dab with the default
        // radius and type blends it twice.
        brush()->onDrawBegan(world(x, y));
        brush()->onDrawImage(sprite_.get(), world(x, y), picture, colourFile_, type, radius, true);
    }

    // The first request decodes the file and later ones give the same image, so this can be called
    // before a step has been made.
    engine::Image* painted(const std::string& picture) const { return brush()->getInitImageIcon(picture); }
    bool spriteShowsPainting(const std::string& picture) const {
        return brush_pictures::textureShows(sprite_->getTexture(), *painted(picture));
    }

    std::string colourFile_;
    engine::RefPtr<engine::Sprite> sprite_;
};

// One step of each kind, with the number of times each pixel was taken: the rows from the top of the picture,
// '.' untouched, a digit the times it was taken ("2" where the circle and a band meet).
struct StepCase {
    const char* name;
    DRAWTYPE type;
    // A band reaches this far to both sides with its ends included, while the circle leaves its
    // edge out: radius 2 gives a band of 5 pixels and a circle 3 pixels across.
    int radius;
    // False leaves out the bands, so only the circle at `to` is painted.
    bool isAuto;
    engine::Vec2 from;
    engine::Vec2 to;
    const char* taken[kHeight];
};

// clang-format off
const StepCase kStepCases[] = {
    {"still finger: circle and one lying band", DRAW_CLEAR, 2, true, {5, 4}, {5, 4}, {
        "..........",
        "..........",
        "....111...",
        "...12221..",
        "....111...",
        "..........",
        "..........",
        "..........",
    }},
    {"4 pixels right: five upright bands", DRAW_CLEAR, 2, true, {2, 4}, {6, 4}, {
        "..........",
        "..11111...",
        "..111221..",
        "..111221..",
        "..111221..",
        "..11111...",
        "..........",
        "..........",
    }},
    {"3 pixels left: bands counted back", DRAW_CLEAR, 1, true, {8, 4}, {5, 4}, {
        "..........",
        "..........",
        ".....1111.",
        ".....2111.",
        ".....1111.",
        "..........",
        "..........",
        "..........",
    }},
    {"3 pixels up: lying bands", DRAW_CLEAR, 1, true, {3, 1}, {3, 4}, {
        "..........",
        "..........",
        "..........",
        "..121.....",
        "..111.....",
        "..111.....",
        "..111.....",
        "..........",
    }},
    {"mostly up and right: bands shift by o / slope", DRAW_CLEAR, 1, true, {2, 1}, {4, 5}, {
        "..........",
        "..........",
        "...121....",
        "..111.....",
        "..111.....",
        ".111......",
        ".111......",
        "..........",
    }},
    {"no path filling: the circle only", DRAW_CLEAR, 2, false, {2, 4}, {6, 4}, {
        "..........",
        "..........",
        ".....111..",
        ".....111..",
        ".....111..",
        "..........",
        "..........",
        "..........",
    }},
    {"copy pass: bands 11 pixels thick", DRAW_COPY, 1, true, {5, 4}, {5, 4}, {
        "....111...",
        "....111...",
        "....111...",
        "....121...",
        "....111...",
        "....111...",
        "....111...",
        "....111...",
    }},
    {"bottom row y = 0 is painted", DRAW_CLEAR, 1, true, {5, 0}, {5, 0}, {
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "....121...",
    }},
    {"at y = height only the circle's lower half", DRAW_CLEAR, 2, true, {5, 8}, {5, 8}, {
        "....111...",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
        "..........",
    }},
    {"at x = width nothing wraps to the next row", DRAW_CLEAR, 2, true, {10, 4}, {10, 4}, {
        "..........",
        "..........",
        ".........1",
        "........12",
        ".........1",
        "..........",
        "..........",
        "..........",
    }},
};
// clang-format on

// What the pass leaves in a pixel taken `times` times.
engine::Color4B expectedPixel(DRAWTYPE type, int times) {
    // A copied pixel is replaced, not blended, so taking it a second time changes nothing.
    if (type == DRAW_COPY) return times == 0 ? kPainted : kColour;
    return kBlended[times];
}

TEST_F(DrawManagerTest, StepsPaintTheirAreasWithExactBytes) {
    int index = 0;
    for (const StepCase& step : kStepCases) {
        SCOPED_TRACE(step.name);
        const std::string picture = newPicture("case" + std::to_string(index++) + ".png");
        brush()->onDrawBegan(world(step.from.x, step.from.y));
        brush()->onDrawImage(sprite_.get(), world(step.to.x, step.to.y), picture, colourFile_, step.type,
                             step.radius, step.isAuto);
        const engine::Image& image = *painted(picture);
        for (int row = 0; row < kHeight; ++row) {
            const int y = kHeight - 1 - row;
            for (int x = 0; x < kWidth; ++x) {
                const char mark = step.taken[row][x];
                const int times = mark == '.' ? 0 : mark - '0';
                EXPECT_EQ(text(pixelOf(image, x, y)), text(expectedPixel(step.type, times)))
                    << "pixel (" << x << ", " << y << ")";
            }
        }
    }
}

TEST_F(DrawManagerTest, AHundredPixelMoveAddsOneHundredAndOneBandsAndTheCircle) {
    const std::string picture = brush_pictures::writeFilled(folder(), "wide.png", 300, 200, kPainted);
    colourFile_ = brush_pictures::writeFilled(folder(), "wide_colour.png", 300, 200, kColour);
    sprite_ = brush_pictures::showPicture(picture, kCorner);
    brush()->onDrawBegan(world(100, 100));
    // The path from x = 100 to 200 counts both ends, hence 101 bands, and radius 50 makes each 101
    // pixels high, from y = 50 to 150.
    brush()->onDrawImage(sprite_.get(), world(200, 100), picture, colourFile_, DRAW_CLEAR, 50, true);
    int once = 0;
    int twice = 0;
    int bandColumns = 0;
    const engine::Image& image = *painted(picture);
    for (int x = 0; x < 300; ++x) {
        int taken = 0;
        for (int y = 0; y < 200; ++y) {
            const std::string pixel = text(pixelOf(image, x, y));
            once += pixel == text(kBlended[1]);
            twice += pixel == text(kBlended[2]);
            taken += pixel != text(kPainted);
        }
        // Right of x = 200 there are only circle pixels, at most 99 in a column, so 101 taken
        // pixels mark a column that has a band.
        bandColumns += taken == 101;
    }
    // 101 bands of 101 pixels, and the 7825 pixels strictly inside the circle, 3962 of them (x <= 200) in
    // both.
    EXPECT_EQ(twice, 3962);
    // The bands cover 10201 pixels and the circle 7825; the 3962 shared ones are in both sums and
    // so are taken off twice, which leaves 10102.
    EXPECT_EQ(once, 101 * 101 + 7825 - 2 * 3962);
    EXPECT_EQ(bandColumns, 101);
}

TEST_F(DrawManagerTest, APixelInTheCircleAndABandIsBlendedTwice) {
    const std::string picture = newPicture("white.png", engine::Color4B{255, 255, 255, 255});
    colourFile_ =
        brush_pictures::writeFilled(folder(), "black.png", kWidth, kHeight, engine::Color4B{0, 0, 0, 0});
    dab(picture, 5, 4, 2);
    // 255 becomes 153 and then int(91.8) = 91; rounding would give 92.
    EXPECT_EQ(text(pixelOf(*painted(picture), 5, 4)), "91 91 91 91");
    EXPECT_EQ(text(pixelOf(*painted(picture), 5, 5)), "153 153 153 153");
}

TEST_F(DrawManagerTest, DistancePassWeightsByDistanceFromTheCentre) {
    const std::string picture = newPicture("cover.png");
    // The weight is (radius - distance) / radius with the distance cut to a whole number, so at
    // radius 2 a pixel one away takes half of each colour.
    dab(picture, 5, 4, 2, DRAW_COVER);
    const engine::Image& image = *painted(picture);
    struct Expected {
        int x, y;
        const char* bytes;
    };
    const Expected expected[] = {
        {5, 4, "0 250 100 0"},     // the centre takes the full colour, twice
        {5, 5, "100 175 75 127"},  // one pixel away: half
        {6, 5, "100 175 75 127"},  // the diagonal counts as int(sqrt 2) = 1
        {4, 4, "50 212 87 63"},    // half of the circle's half again from the band
        {3, 4, "200 100 50 255"},  // the band's ends lie at the radius: nothing, not a wrapped byte
        {5, 6, "200 100 50 255"},  // outside the circle
    };
    for (const Expected& pixel : expected) {
        EXPECT_EQ(text(pixelOf(image, pixel.x, pixel.y)), pixel.bytes) << pixel.x << ", " << pixel.y;
    }
}

TEST_F(DrawManagerTest, DistancePassWithoutRadiusLeavesPixelsAlone) {
    const std::string picture = newPicture("cover0.png");
    // With radius 0 that weight has nothing to divide by, and the pixel under the finger must keep
    // its bytes.
    dab(picture, 5, 4, 0, DRAW_COVER);
    EXPECT_EQ(text(pixelOf(*painted(picture), 5, 4)), text(kPainted));
}

TEST_F(DrawManagerTest, TextureIsRebuiltOnTheThirdChangingStepThenFollowsTheCounter) {
    const std::string picture = newPicture("counter.png");
    // Steps 5 and 6 land outside the picture: they change nothing and keep counting.
    const engine::Vec2 dabs[] = {{2, 2}, {3, 3}, {4, 4}, {5, 5}, {40, 40}, {40, 40}, {6, 6}};
    // Step 4 changes the picture and steps 5 and 6 only count, so the count is already full when
    // step 7 paints, although that is just the second change since step 3.
    const bool shown[] = {false, false, true, false, false, false, true};
    for (int i = 0; i < 7; ++i) {
        dab(picture, dabs[i].x, dabs[i].y);
        EXPECT_EQ(spriteShowsPainting(picture), shown[i]) << "step " << i + 1;
    }
    EXPECT_EQ(brush()->getDrawLockNum(), 0);
}

TEST_F(DrawManagerTest, LaterRefreshesCopyOnlyTheChangedRectangleIntoTheSameTexture) {
    const std::string picture = newPicture("partial.png");
    // Three steps bring the first refresh, which gives the sprite the texture that later ones
    // reuse.
    for (int i = 0; i < 3; ++i) dab(picture, 5, 4);
    engine::Texture* texture = sprite_->getTexture();
    ASSERT_TRUE(spriteShowsPainting(picture));
    // Taking the rectangle clears it, so the one read at the end belongs to the three steps below.
    texture->takeDirtyRect();

    dab(picture, 2, 2);
    dab(picture, 3, 2);
    dab(picture, 6, 5);
    EXPECT_EQ(sprite_->getTexture(), texture);
    EXPECT_TRUE(spriteShowsPainting(picture));
    // Columns 1 to 7, y from 2 to 5: image rows 2 to 5 from the top.
    EXPECT_EQ(texture->takeDirtyRect(), (engine::PixelRect{1, 2, 7, 4}));
}

TEST_F(DrawManagerTest, StrokeEndShowsTheLastSteps) {
    const std::string picture = newPicture("end.png");
    dab(picture, 5, 4);
    ASSERT_FALSE(spriteShowsPainting(picture));
    brush()->onDrawEnd();
    EXPECT_TRUE(spriteShowsPainting(picture));
    // Ending again with nothing left to show must leave the texture as it is.
    brush()->onDrawEnd();
    EXPECT_TRUE(spriteShowsPainting(picture));
}

TEST_F(DrawManagerTest, EachFileIsDecodedOnceAndKeepsItsPaintingAcrossSprites) {
    const std::string picture = newPicture("cached.png");
    engine::Image* image = painted(picture);
    dab(picture, 5, 4);
    sprite_ = brush_pictures::showPicture(picture, kCorner);  // a later screen's sprite of the same picture
    dab(picture, 1, 1);
    EXPECT_EQ(painted(picture), image);
    EXPECT_EQ(text(pixelOf(*image, 5, 4)), text(kBlended[2]));
    EXPECT_EQ(text(pixelOf(*image, 1, 1)), text(kBlended[2]));
}

TEST_F(DrawManagerTest, ClearingReloadsThePictureAndTheNextStepPaintsOnIt) {
    const std::string picture = newPicture("clear.png");
    for (int i = 0; i < 3; ++i) dab(picture, 5, 4);
    engine::Texture* shown = sprite_->getTexture();
    ASSERT_TRUE(spriteShowsPainting(picture));

    brush()->onClearDrawImage(picture);
    EXPECT_EQ(text(pixelOf(*painted(picture), 5, 4)), text(kPainted));
    // The sprite on screen keeps its look until its next refresh.
    EXPECT_EQ(sprite_->getTexture(), shown);

    // Three more steps bring the next refresh. They touch x = 1 to 3 only, so a mark at (5, 4)
    // could come only from the cleared painting.
    for (int i = 0; i < 3; ++i) dab(picture, 2, 2);
    EXPECT_EQ(text(pixelOf(*painted(picture), 5, 4)), text(kPainted));
    EXPECT_TRUE(spriteShowsPainting(picture));
    // After a clear the refresh gives the sprite a new texture; copying just the changed rectangle
    // into the old one would leave the cleared marks at (5, 4) on screen.
    EXPECT_NE(sprite_->getTexture(), shown);
}

TEST_F(DrawManagerTest, DrawImageAllLoadsTheCachedPictureFromAnotherFile) {
    const std::string picture = newPicture("all.png");
    const std::string other = brush_pictures::writeFilled(folder(), "other.png", kWidth, kHeight, kColour);
    dab(picture, 5, 4);
    brush()->onDrawImageAll(picture, other);
    // The dab never came near (0, 0), so its new colour shows that pixels outside the painted area
    // were replaced too.
    EXPECT_EQ(text(pixelOf(*painted(picture), 0, 0)), text(kColour));
}

TEST_F(DrawManagerTest, AColourPictureOfAnotherSizeIsRefusedWithOneLogLine) {
    const std::string picture = newPicture("big.png");
    colourFile_ = brush_pictures::writeFilled(folder(), "small.png", 4, 4, kColour);
    testing_support::LogCapture log;
    // Each of the three steps is refused, yet only one line may be logged for them.
    for (int i = 0; i < 3; ++i) dab(picture, 5, 4, 3);
    EXPECT_EQ(text(pixelOf(*painted(picture), 5, 4)), text(kPainted));
    EXPECT_EQ(log.problemCount(), 1);
    EXPECT_TRUE(log.containsAll({"DRAW", "big.png", "small.png", "4 x 4"}));
}

TEST_F(DrawManagerTest, AMissingPictureLeavesAnEmptyImageAndPaintsNothing) {
    newPicture("present.png");
    testing_support::LogCapture log;
    const std::string missing = folder() / "missing.png";
    dab(missing, 5, 4);
    dab(missing, 5, 4);
    dab(missing, 5, 4);
    // The manager answers with an empty image rather than null, so a caller has to ask isValid().
    EXPECT_FALSE(painted(missing)->isValid());
    EXPECT_TRUE(log.contains("missing.png"));
}

TEST_F(DrawManagerTest, NullSpriteDoesNothing) {
    const std::string picture = newPicture("null.png");
    brush()->onDrawBegan(world(1, 1));
    brush()->onDrawImage(nullptr, world(5, 4), picture, colourFile_, DRAW_CLEAR, 2, true);
    // The last point stays where the stroke began and the count stays at 0, so the step is dropped
    // before it moves the brush on.
    EXPECT_EQ(brush()->getLastPoint(), world(1, 1));
    EXPECT_EQ(brush()->getDrawLockNum(), 0);
}

TEST_F(DrawManagerTest, FarPointsStayBoundedAndPaintOnlyWhatTheyCross) {
    const std::string picture = newPicture("far.png");
    brush()->onDrawBegan(world(-1e8f, 4));
    // One band for each pixel of this path would be 200 million; the row is 10 pixels long, and
    // each of them must still be blended exactly once.
    brush()->onDrawImage(sprite_.get(), world(1e8f, 4), picture, colourFile_, DRAW_CLEAR, 1, true);
    const engine::Image& image = *painted(picture);
    for (int x = 0; x < kWidth; ++x) EXPECT_EQ(text(pixelOf(image, x, 4)), text(kBlended[1])) << x;
    EXPECT_EQ(text(pixelOf(image, 0, 6)), text(kPainted));
}

}  // namespace
