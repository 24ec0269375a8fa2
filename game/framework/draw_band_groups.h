#pragma once

#include <cstddef>
#include <vector>

struct DrawRect;

/// Joins a brush step's neighbouring one-pixel-wide bands into groups that take one run of pixels per row,
/// so that a pass can paint whole row runs instead of one-pixel columns. A group holds bands on strictly
/// consecutive columns whose rows rise (or fall) together, so it takes each of its pixels exactly once.
class DrawBandGroups final {
public:
    /// One band cut to the picture: its column and its rows (y up from the bottom edge), bounds inclusive.
    struct Column {
        int x = 0;
        int minY = 0;
        int maxY = 0;
    };

    /// A run of the step's areas in order: one area painted on its own, or a group of bands.
    struct Piece {
        /// The area painted on its own, or the first area of the group.
        std::size_t area = 0;
        /// The group's columns in columns(), ordered so that minY and maxY never fall; none for an area.
        std::size_t firstColumn = 0;
        std::size_t columnCount = 0;

        bool isGroup() const { return columnCount > 0; }
    };

    /// Splits the areas of a step, in order, for a picture of width x height pixels.
    void build(const std::vector<DrawRect>& areas, int width, int height);

    const std::vector<Piece>& pieces() const { return pieces_; }
    const Column* columns(const Piece& piece) const { return columns_.data() + piece.firstColumn; }

    /// Calls emit(y, fromX, toX) for every row the group takes, bottom row first, with its run of pixels.
    template <class Emit>
    void forEachRow(const Piece& group, Emit emit) const;

private:
    // Whether the band may join the group being built, as its next column.
    bool extendsGroup(const Column& band) const;
    void closeGroup();

    std::vector<Column> columns_;
    std::vector<Piece> pieces_;
    // The group being built: its column step (+1 or -1, 0 while it has one column) and whether its rows
    // rise (+1), fall (-1) or have not moved yet (0).
    bool building_ = false;
    int stepX_ = 0;
    int rowDirection_ = 0;
};

template <class Emit>
void DrawBandGroups::forEachRow(const Piece& group, Emit emit) const {
    const Column* column = columns(group);
    const std::size_t count = group.columnCount;
    // With minY and maxY never falling, the columns over row y run from the first that reaches up to y to
    // the last that starts at or below it; both ends only move on as y rises.
    std::size_t first = 0;
    std::size_t last = 0;
    for (int y = column[0].minY; y <= column[count - 1].maxY; ++y) {
        while (last + 1 < count && column[last + 1].minY <= y) ++last;
        while (first < count && column[first].maxY < y) ++first;
        if (first > last) continue;
        const int a = column[first].x;
        const int b = column[last].x;
        emit(y, a < b ? a : b, a < b ? b : a);
    }
}
