/*
 * Tests filling areas of a picture with a colour. A test writes a small picture from rows of
 * letters, shows it in a sprite and gives both to the colour manager, then fills at a point and
 * reads the picture back as letters. Rows are listed from the top while pixel y counts up from the
 * bottom, so a fill at (0, 0) starts on the first letter of the last row. The manager is reset
 * around each test, so no picture carries over.
 */
#include "game/framework/color_manager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/color.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "tests/game/framework/brush_pictures.h"
#include "tests/support/game_fixture.h"
#include "tests/support/log_capture.h"

namespace {

using brush_pictures::pixelOf;

// Away from the origin, so a fill that took window points for picture pixels would miss these
// small pictures.
const engine::Vec2 kCorner(100, 200);
constexpr engine::Color3B kGreen{0, 200, 0};

// Picture cells: 'K' black outline, 'W' white, 'w' white already carrying alpha 254, 'R' red, 'G' green.
engine::Color4B cellColour(char cell) {
    switch (cell) {
        case 'K':
            return {0, 0, 0, 255};
        case 'W':
            return {255, 255, 255, 255};
        case 'w':
            return {255, 255, 255, 254};
        case 'R':
            return {200, 30, 30, 255};
        case 'G':
            return {kGreen.r, kGreen.g, kGreen.b, 255};
        default:
            return {9, 9, 9, 9};
    }
}

// Alpha is compared too, so a pixel that a fill leaves with another alpha reads as a different
// cell or as '?', and the row comparison fails.
char cellOf(engine::Color4B pixel) {
    for (char cell : {'K', 'W', 'w', 'R', 'G'}) {
        if (cellColour(cell) == pixel) return cell;
    }
    return '?';
}

class ColorManagerTest : public testing_support::GameTest {
protected:
    void SetUp() override {
        GameTest::SetUp();
        ColorManager::reset();
    }
    void TearDown() override {
        // In the reverse order of SetUp: the manager was given a sprite and goes before the game
        // does.
        ColorManager::reset();
        GameTest::TearDown();
    }

    ColorManager* colours() const { return ColorManager::getInstance(); }

    /// Writes the rows (top row first) as a picture and gives it to the tool with a sprite showing it.
    void usePicture(const std::vector<std::string>& rows) {
        const int height = static_cast<int>(rows.size());
        const int width = static_cast<int>(rows.front().size());
        // The counter gives each picture its own path, so a second picture in one test cannot be
        // mistaken for the first. The row index turns y over: with six rows, y 2 is rows[3].
        const std::string path = brush_pictures::writePicture(
            folder(), "colour" + std::to_string(pictures_++) + ".png", width, height,
            [&rows, height](int x, int y) { return cellColour(rows[height - 1 - y][x]); });
        sprite_ = brush_pictures::showPicture(path, kCorner);
        colours()->addColorImage(sprite_.get(), path);
    }

    /// The picture as rows of cells, top row first.
    std::vector<std::string> cells() const {
        const engine::Image& image = *colours()->getColorImage();
        std::vector<std::string> rows;
        for (int y = image.getHeight() - 1; y >= 0; --y) {
            std::string row;
            for (int x = 0; x < image.getWidth(); ++x) row += cellOf(pixelOf(image, x, y));
            rows.push_back(row);
        }
        return rows;
    }

    void fillAt(float x, float y) { colours()->drawColor(kCorner + engine::Vec2(x, y), kGreen); }

    engine::RefPtr<engine::Sprite> sprite_;
    int pictures_ = 0;
};

TEST_F(ColorManagerTest, FillStaysInsideAClosedOutlineAndIsShown) {
    usePicture({
        "WWWWWWWW",
        "WKKKKKWW",
        "WKWWWKWW",
        "WKWWWKWW",
        "WKKKKKWW",
        "WWWWWWWW",
    });
    // The point lies in pixel (3, 2), the middle of the lower inner row.
    fillAt(3.5f, 2.5f);
    EXPECT_EQ(cells(), (std::vector<std::string>{
                           "WWWWWWWW",
                           "WKKKKKWW",
                           "WKGGGKWW",
                           "WKGGGKWW",
                           "WKKKKKWW",
                           "WWWWWWWW",
                       }));
    // Changing the image is not enough to be seen: the sprite's texture has to hold the same
    // pixels after the fill.
    EXPECT_TRUE(brush_pictures::textureShows(sprite_->getTexture(), *colours()->getColorImage()));
}

TEST_F(ColorManagerTest, FillDoesNotWrapFromARowsEndToTheNextRowsStart) {
    // The right end of one row and the left start of the row below lie side by side in memory.
    const std::vector<std::string> picture{
        "KKKKKKKK",
        "KKKKKKWW",
        "WWKKKKKK",
        "KKKKKKKK",
    };
    usePicture(picture);
    // The last cell of this row has index 1 x 8 + 7 = 15 and the first white cell of the next has
    // index 16, so stepping right without a check of the row's end would spill over.
    fillAt(7, 2);
    EXPECT_EQ(cells(), (std::vector<std::string>{
                           "KKKKKKKK",
                           "KKKKKKGG",
                           "WWKKKKKK",
                           "KKKKKKKK",
                       }));
    // The picture is set up afresh to try the other direction, where a step left from index 16
    // would land on 15.
    usePicture(picture);
    fillAt(0, 1);
    EXPECT_EQ(cells(), (std::vector<std::string>{
                           "KKKKKKKK",
                           "KKKKKKWW",
                           "GGKKKKKK",
                           "KKKKKKKK",
                       }));
}

TEST_F(ColorManagerTest, AreasTouchingOnlyDiagonallyStayApart) {
    usePicture({
        "WWKK",
        "WWKK",
        "KKWW",
        "KKWW",
    });
    // The white blocks meet only at the corner between pixels (1, 2) and (2, 1), so a fill that
    // also stepped diagonally would cross there.
    fillAt(0, 3);
    EXPECT_EQ(cells(), (std::vector<std::string>{
                           "GGKK",
                           "GGKK",
                           "KKWW",
                           "KKWW",
                       }));
}

TEST_F(ColorManagerTest, FillStartedOnAnOutlineDoesNothing) {
    usePicture({
        "WKW",
        "WKW",
    });
    engine::Texture* shown = sprite_->getTexture();
    fillAt(1, 0);
    EXPECT_EQ(cells(), (std::vector<std::string>{
                           "WKW",
                           "WKW",
                       }));
    // A refused fill leaves the sprite with the very same texture object, not an equal copy.
    EXPECT_EQ(sprite_->getTexture(), shown);
}

TEST_F(ColorManagerTest, FillEndRestoresItsOwnMarksOnlyTheTopRowIncluded) {
    usePicture({
        "WWWW",
        "WwWW",
        "WWWW",
    });
    // The cell that had alpha 254 beforehand has to come out untouched, neither coloured nor
    // raised to 255. The green cells have to read alpha 255 again up to the top row, or they would
    // show as '?'.
    fillAt(0, 0);
    EXPECT_EQ(cells(), (std::vector<std::string>{
                           "GGGG",
                           "GwGG",
                           "GGGG",
                       }));
}

TEST_F(ColorManagerTest, FivePointsEachFillTheirOwnArea) {
    // Black lines at x = 5, x = 15, y = 5 and y = 15 cut a 21 x 21 picture into nine cells.
    std::vector<std::string> picture(21, std::string(21, 'W'));
    for (int i = 0; i < 21; ++i) {
        // The lines need no turning over of y: 20 - 5 is 15, so the pair of rows maps onto itself.
        for (int line : {5, 15}) {
            picture[static_cast<std::size_t>(line)][static_cast<std::size_t>(i)] = 'K';
            picture[static_cast<std::size_t>(i)][static_cast<std::size_t>(line)] = 'K';
        }
    }
    usePicture(picture);
    colours()->drawCircleColor(kCorner + engine::Vec2(10, 10), kGreen);
    const std::vector<std::string> rows = cells();
    struct Cell {
        int x, y;
        char expected;
    };
    // The centre and the four middles of the sides are filled; the corners are not.
    const Cell probes[] = {{10, 10, 'G'}, {2, 10, 'G'}, {18, 10, 'G'}, {10, 2, 'G'}, {10, 18, 'G'},
                           {2, 2, 'W'},   {18, 2, 'W'}, {2, 18, 'W'},  {18, 18, 'W'}};
    for (const Cell& probe : probes) {
        // Rows run from the top, so y 18 is found in row 2.
        EXPECT_EQ(rows[static_cast<std::size_t>(20 - probe.y)][static_cast<std::size_t>(probe.x)],
                  probe.expected)
            << probe.x << ", " << probe.y;
    }
}

TEST_F(ColorManagerTest, OnlyPixelsInThePictureThatAreNotBlackStartAFill) {
    usePicture({
        "WKR",
        "WWW",
    });
    struct Click {
        int x, y;
        bool starts;
    };
    // The picture is 3 wide and 2 high, so the first four clicks lie one pixel outside each side.
    // The fifth is on the black cell, the last two on white and red.
    const Click clicks[] = {{-1, 0, false}, {0, -1, false}, {3, 0, false}, {0, 2, false},
                            {1, 1, false},  {0, 0, true},   {2, 1, true}};
    for (const Click& click : clicks) {
        EXPECT_EQ(colours()->onClickColor(click.x, click.y), click.starts) << click.x << ", " << click.y;
    }
    // The last accepted click was on the red cell, so this is the colour found under the click,
    // not one to paint with.
    EXPECT_EQ(colours()->getFillColor(), (engine::Color3B{200, 30, 30}));
}

TEST_F(ColorManagerTest, WithoutAPictureAFillIsRefusedWithALogLine) {
    testing_support::LogCapture log;
    fillAt(1, 1);
    // The fixture's reset left the manager without a picture, so each of the three entry points
    // has to cope with having none.
    colours()->drawCircleColor(kCorner, kGreen);
    EXPECT_FALSE(colours()->onClickColor(0, 0));
    EXPECT_TRUE(log.contains("COLOR"));
}

}  // namespace
