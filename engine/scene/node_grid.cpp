/*
 * Draws a node's subtree into an off-screen texture, then lays that texture over the output as
 * quads whose alpha is set per tile. visit() first records what the subtree would draw, compares
 * the recording with the one the texture was last drawn from, and replays it only when the two
 * differ. captureTarget() has to run before captureHolds(), because making a new texture drops the
 * stored recording and so forces a redraw. Tile opacities take no part in the comparison, so
 * fading tiles does not redraw the subtree.
 */
#include "engine/scene/node_grid.h"

#include <cmath>
#include <memory>
#include <utility>

#include "engine/base/log.h"
#include "engine/render/quad.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"

namespace engine {
namespace {
constexpr Color4B kTransparent{0, 0, 0, 0};
constexpr std::uint8_t kOpaque = 255;
}  // namespace

NodeGrid* NodeGrid::create() {
    return createAutoreleased<NodeGrid>();
}

void NodeGrid::setGridSize(int columns, int rows) {
    if (columns < 1 || rows < 1) {
        Log::warning("NODEGRID", "a grid of " + std::to_string(columns) + " x " + std::to_string(rows) +
                                     " tiles has no tile; grid left off");
        return;
    }
    columns_ = columns;
    rows_ = rows;
    // Refills the whole vector, so calling this again with the same size also turns faded tiles
    // opaque.
    tileOpacity_.assign(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows), kOpaque);
}

void NodeGrid::removeGrid() {
    columns_ = 0;
    rows_ = 0;
    tileOpacity_.clear();
    capture_.reset();
    capturedDrawing_.reset();
}

void NodeGrid::setTileOpacity(int column, int row, std::uint8_t opacity) {
    // Tiles are stored row by row: in a grid 4 columns wide, tile (1, 2) is at index 2 * 4 + 1 =
    // 9.
    if (holdsTile(column, row)) tileOpacity_[static_cast<std::size_t>(row * columns_ + column)] = opacity;
}

std::uint8_t NodeGrid::getTileOpacity(int column, int row) const {
    return holdsTile(column, row) ? tileOpacity_[static_cast<std::size_t>(row * columns_ + column)] : 0;
}

Texture* NodeGrid::captureTarget(const Size& outputSize) {
    const int wide = static_cast<int>(outputSize.width);
    const int high = static_cast<int>(outputSize.height);
    // The recording describes the old texture's pixels, so it must go when the texture is replaced
    // after a change of output size.
    if (!capture_ || capture_->getPixelsWide() != wide || capture_->getPixelsHigh() != high) {
        capture_ = Texture::createRenderTarget(wide, high);
        capturedDrawing_.reset();
    }
    return capture_.get();
}

void NodeGrid::visit(Renderer& renderer, const DrawState& parentState) {
    if (!isGridActive() || !isVisible()) {
        Node::visit(renderer, parentState);
        return;
    }
    const Size outputSize = renderer.getOutputSize();
    Texture* capture = captureTarget(outputSize);
    if (capture == nullptr) return;
    auto drawing = std::make_unique<DrawRecording>(outputSize);
    Node::visit(*drawing, parentState);
    // A still subtree (a cover fading out tile by tile) is drawn into the picture once, not every frame.
    if (!captureHolds(*drawing, renderer)) {
        // The target is popped before drawTiles() runs, as the tiles must land on the output and
        // not in the texture they read from.
        renderer.pushTarget(capture, true, kTransparent);
        drawing->playInto(renderer);
        renderer.popTarget();
    }
    // Stored only after captureHolds() has compared it with its predecessor.
    capturedDrawing_ = std::move(drawing);
    drawTiles(renderer, capture, outputSize);
}

bool NodeGrid::captureHolds(const DrawRecording& drawing, Renderer& renderer) const {
    // The picture's pixels live in the renderer that drew them; another renderer has none of them.
    const auto* owner = dynamic_cast<TextureDeviceOwner*>(&renderer);
    return owner != nullptr && capture_->getDeviceOwner() == owner && capturedDrawing_ &&
           drawing.drawsSameAs(*capturedDrawing_);
}

void NodeGrid::drawTiles(Renderer& renderer, Texture* capture, const Size& outputSize) const {
    const float tileWidth = outputSize.width / static_cast<float>(columns_);
    const float tileHeight = outputSize.height / static_cast<float>(rows_);
    for (int row = 0; row < rows_; ++row) {
        for (int column = 0; column < columns_; ++column) {
            const std::uint8_t opacity = getTileOpacity(column, row);
            if (opacity == 0) continue;
            // Whole-pixel edges, so neighbouring tiles neither overlap nor leave a seam.
            const float left = std::round(tileWidth * static_cast<float>(column));
            // Uses the same expression as the next tile's left edge. An output 100 wide with 3
            // columns gets edges 0, 33, 67 and 100, so the widths are 33, 34 and 33.
            const float right = std::round(tileWidth * static_cast<float>(column + 1));
            const float bottom = std::round(tileHeight * static_cast<float>(row));
            const float top = std::round(tileHeight * static_cast<float>(row + 1));
            // With an output 600 high and 3 rows, row 0 spans 0 to 200 and reads the picture from
            // y = 600 - 200 = 400.
            const Size size(right - left, top - bottom);
            // The picture's rows run from the top of the output down.
            const Rect pictureRect(left, outputSize.height - top, size.width, size.height);
            drawTexturedQuad(renderer, capture, pictureRect, size, AffineTransform::translation(left, bottom),
                             Color4B{kOpaque, kOpaque, kOpaque, opacity}, BlendMode::Alpha);
        }
    }
}

NodeGrid::~NodeGrid() = default;

}  // namespace engine
