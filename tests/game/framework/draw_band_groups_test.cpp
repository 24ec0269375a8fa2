/*
 * Checks that joining areas into groups does not change which pixels are taken, or how often. Each
 * case lays out areas, mostly bands one pixel wide, builds the groups, and compares a grid counted
 * from the areas with one counted from the pieces. Counts are used instead of flags, so a pixel
 * covered by two areas has to be taken twice by the pieces too.
 */
#include "game/framework/draw_band_groups.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "game/framework/draw_image_manager.h"

namespace {

constexpr int kWidth = 12;
constexpr int kHeight = 9;

using Grid = std::vector<int>;

DrawRect column(int x, int minY, int maxY) {
    return DrawRect{x, x, minY, maxY, x, (minY + maxY) / 2, false};
}

// Upright one-pixel bands from column x0, one step of `stepX` apart, rows from minY, each `tall` rows,
// the rows moving by rise[i] from one band to the next.
std::vector<DrawRect> bands(int x0, int stepX, int minY, int tall, const std::vector<int>& rise) {
    // One band more than there are shifts: minY 2 with shifts 1, 1, -1, -1 gives five bands
    // starting at rows 2, 3, 4, 3, 2.
    std::vector<DrawRect> areas{column(x0, minY, minY + tall - 1)};
    for (int shift : rise) {
        const DrawRect& previous = areas.back();
        // The new band is computed in full before push_back can move the storage that the
        // reference points into.
        areas.push_back(column(previous.minX + stepX, previous.minY + shift, previous.maxY + shift));
    }
    return areas;
}

void add(Grid& grid, int x, int y) {
    // Pixels off the picture are dropped here, so areas that reach past an edge can be compared
    // with the groups' runs.
    if (x >= 0 && x < kWidth && y >= 0 && y < kHeight) ++grid[static_cast<std::size_t>(y * kWidth + x)];
}

// How often each pixel lies in an area, each area's rectangle taken whole.
Grid coverageOfAreas(const std::vector<DrawRect>& areas) {
    Grid grid(kWidth * kHeight, 0);
    for (const DrawRect& area : areas) {
        for (int y = area.minY; y <= area.maxY; ++y) {
            for (int x = area.minX; x <= area.maxX; ++x) add(grid, x, y);
        }
    }
    return grid;
}

// How often each pixel is taken by the pieces: an area piece whole, a group by its row runs.
Grid coverageOfPieces(const DrawBandGroups& groups, const std::vector<DrawRect>& areas) {
    Grid grid(kWidth * kHeight, 0);
    for (const DrawBandGroups::Piece& piece : groups.pieces()) {
        if (!piece.isGroup()) {
            const Grid whole = coverageOfAreas({areas[piece.area]});
            std::transform(grid.begin(), grid.end(), whole.begin(), grid.begin(), std::plus<int>());
            continue;
        }
        // Both ends of a run belong to it.
        groups.forEachRow(piece, [&grid](int y, int from, int to) {
            for (int x = from; x <= to; ++x) add(grid, x, y);
        });
    }
    return grid;
}

struct GroupCase {
    const char* name;
    std::vector<DrawRect> areas;
    std::size_t pieces;
};

TEST(DrawBandGroupsTest, RowRunsTakeEveryPixelAsOftenAsTheAreas) {
    const DrawRect circle{3, 7, 2, 6, 5, 4, true};
    std::vector<DrawRect> withCircle = bands(2, 1, 1, 5, {0, 0, 0, 0});
    withCircle.insert(withCircle.begin(), circle);
    std::vector<DrawRect> twice = bands(2, 1, 2, 3, {0, 0});
    // Repeats the last band, at x 4 and rows 2 to 4, so those pixels have to be counted twice.
    twice.push_back(column(4, 2, 4));
    // In the case of the tall bands, rows -4 to 15 moved by 1 still pass both edges of the nine
    // rows. Each band is cut to rows 0 to 8, so the change from rising to falling does not split
    // the group.
    const GroupCase cases[] = {
        {"level bands to the right: one group", bands(1, 1, 2, 5, {0, 0, 0, 0, 0, 0}), 1},
        {"level bands to the left: one group", bands(9, -1, 2, 5, {0, 0, 0, 0, 0}), 1},
        {"rising to the right", bands(0, 1, 0, 3, {1, 0, 1, 1, 0, 1, 1}), 1},
        {"falling to the right", bands(1, 1, 5, 3, {-1, 0, -1, -1, 0, -1}), 1},
        {"rising to the left", bands(10, -1, 1, 4, {1, 1, 0, 1}), 1},
        {"rows that stop rising start a new group", bands(1, 1, 2, 3, {1, 1, -1, -1}), 2},
        {"a column twice starts a new group", twice, 2},
        {"the circle stays on its own", withCircle, 2},
        {"bands partly and wholly off the picture",
         bands(-3, 1, -2, 4, {0, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1}), 1},
        {"tall bands cut alike by both edges: one group", bands(2, 1, -4, 20, {1, -1, 0}), 1},
        {"wide bands stay on their own",
         {DrawRect{1, 5, 2, 2, 3, 2, false}, DrawRect{2, 6, 3, 3, 4, 3, false}},
         2},
    };
    for (const GroupCase& test : cases) {
        SCOPED_TRACE(test.name);
        DrawBandGroups groups;
        groups.build(test.areas, kWidth, kHeight);
        EXPECT_EQ(coverageOfPieces(groups, test.areas), coverageOfAreas(test.areas));
        EXPECT_EQ(groups.pieces().size(), test.pieces);
    }
}

}  // namespace
