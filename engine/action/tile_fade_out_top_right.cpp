/*
 * Fades a grid's tiles one after another as a timed action. Starting it sizes the target's grid,
 * and each update then writes every tile's opacity afresh from the progress, so no fade state is
 * kept between updates. A target that is not a NodeGrid gets one warning at the start and is left
 * alone afterwards.
 */
#include "engine/action/tile_fade_out_top_right.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/node_grid.h"

namespace engine {
namespace {
constexpr float kOpaque = 255;
}  // namespace

TiledFadeOutTopRight* TiledFadeOutTopRight::create(double durationSeconds, int columns, int rows) {
    return createAutoreleased<TiledFadeOutTopRight>(durationSeconds, columns, rows);
}

void TiledFadeOutTopRight::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    auto* grid = dynamic_cast<NodeGrid*>(target);
    if (grid == nullptr) {
        Log::warning("ACTION", "a tiled fade runs only on a grid node; \"" +
                                   (target != nullptr ? target->getName() : std::string()) + "\" is not one");
        return;
    }
    grid->setGridSize(columns_, rows_);
}

std::uint8_t TiledFadeOutTopRight::tileOpacityAt(int column, int row, int columns, int rows, float t) {
    // Distance of the tile's centre from the top-right corner, in tiles, over the farthest tile's.
    const float distance = std::hypot(static_cast<float>(columns) - (static_cast<float>(column) + 0.5f),
                                      static_cast<float>(rows) - (static_cast<float>(row) + 0.5f));
    const float farthest = std::hypot(static_cast<float>(columns) - 0.5f, static_cast<float>(rows) - 0.5f);
    // Starts are spread over 0 to 0.75, so even the farthest tile has its full quarter left. In a
    // 2 x 2 grid the top-right tile has distance/farthest = 1/3: it starts at 0.25 and is gone by
    // 0.5.
    const float start = (1 - kTileFadeShare) * (farthest > 0 ? distance / farthest : 0);
    const float faded = std::min(1.0f, std::max(0.0f, (t - start) / kTileFadeShare));
    return static_cast<std::uint8_t>(std::lround(kOpaque * (1 - faded)));
}

void TiledFadeOutTopRight::update(float t) {
    auto* grid = dynamic_cast<NodeGrid*>(getTarget());
    if (grid == nullptr || !grid->isGridActive()) return;
    // The size is read from the grid, not from columns_ and rows_, so the loops match the grid as
    // it is now.
    const int columns = grid->getGridColumns();
    const int rows = grid->getGridRows();
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) {
            grid->setTileOpacity(column, row, tileOpacityAt(column, row, columns, rows, t));
        }
    }
}

Action* TiledFadeOutTopRight::clone() const {
    return create(getDuration(), columns_, rows_);
}

}  // namespace engine
