/*
 * Walks a brush step's areas in order and collects runs of one-pixel-wide bands into pieces. While
 * a group is open, extendsGroup checks each band against the last column stored; a refusal makes
 * build close that group and open another. The columns of all groups lie in one shared vector, and
 * pieces refer to them by index.
 */
#include "game/framework/draw_band_groups.h"

#include <algorithm>

#include "game/framework/draw_image_manager.h"

namespace {

int signOf(int value) {
    return (value > 0) - (value < 0);
}

}  // namespace

void DrawBandGroups::build(const std::vector<DrawRect>& areas, int width, int height) {
    columns_.clear();
    pieces_.clear();
    building_ = false;
    for (std::size_t i = 0; i < areas.size(); ++i) {
        const DrawRect& area = areas[i];
        if (area.isCircle || area.minX != area.maxX) {
            closeGroup();
            pieces_.push_back(Piece{i, 0, 0});
            continue;
        }
        const Column band{area.minX, std::max(area.minY, 0), std::min(area.maxY, height - 1)};
        // A band off the picture takes nothing, so leaving it out changes no pixel.
        if (band.x < 0 || band.x >= width || band.minY > band.maxY) continue;
        if (!extendsGroup(band)) {
            closeGroup();
            pieces_.push_back(Piece{i, columns_.size(), 0});
            building_ = true;
            stepX_ = 0;
            rowDirection_ = 0;
        } else {
            const Column& previous = columns_.back();
            stepX_ = band.x - previous.x;
            // The direction settles at the first band whose rows move: 3..7 after 3..6 gives 0 +
            // 1, so rising.
            if (rowDirection_ == 0)
                rowDirection_ = signOf(band.minY - previous.minY + band.maxY - previous.maxY);
        }
        columns_.push_back(band);
        ++pieces_.back().columnCount;
    }
    closeGroup();
}

bool DrawBandGroups::extendsGroup(const Column& band) const {
    if (!building_) return false;
    const Column& previous = columns_.back();
    const int step = band.x - previous.x;
    if (step != 1 && step != -1) return false;
    if (stepX_ != 0 && step != stepX_) return false;
    const int lower = signOf(band.minY - previous.minY);
    const int upper = signOf(band.maxY - previous.maxY);
    // Edges moving opposite ways are refused: after rows 3..7, a band 4..6 raises minY but lowers
    // maxY, and forEachRow needs neither to fall.
    if (lower * upper < 0) return false;
    const int direction = lower != 0 ? lower : upper;
    return direction == 0 || rowDirection_ == 0 || direction == rowDirection_;
}

void DrawBandGroups::closeGroup() {
    if (!building_) return;
    building_ = false;
    // The columns of a group are distinct, so their order within it changes no pixel: falling rows are
    // turned round to rise.
    const Piece& group = pieces_.back();
    // Reversing also flips the column step, which forEachRow allows for by ordering the two ends
    // of each run.
    if (rowDirection_ < 0) {
        const auto first = columns_.begin() + static_cast<std::ptrdiff_t>(group.firstColumn);
        std::reverse(first, first + static_cast<std::ptrdiff_t>(group.columnCount));
    }
}
