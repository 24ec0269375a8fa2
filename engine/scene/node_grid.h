#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/base/ref_ptr.h"
#include "engine/render/draw_recording.h"
#include "engine/scene/node.h"

namespace engine {

class Texture;

/// A node that can draw its subtree through a grid of tiles, each tile with its own opacity.
///
/// With the grid on, the node and its subtree are drawn into an off-screen picture the size of the
/// output (the window), which is then drawn as columns x rows tiles over the output, tile (0, 0) at the
/// bottom-left; the picture is drawn again only when the subtree draws something else than last time.
/// With the grid off the subtree is drawn as by any node.
class NodeGrid : public Node {
public:
    static NodeGrid* create();
    bool init() override { return true; }

    /// Turns the grid on with the number of tiles across and up (at least 1 each), every tile opaque.
    void setGridSize(int columns, int rows);
    /// Turns the grid off: the subtree is drawn normally again.
    void removeGrid();
    bool isGridActive() const { return columns_ > 0; }
    int getGridColumns() const { return columns_; }
    int getGridRows() const { return rows_; }
    /// Opacity (0-255) of one tile; a tile outside the grid is ignored (reads 0).
    void setTileOpacity(int column, int row, std::uint8_t opacity);
    std::uint8_t getTileOpacity(int column, int row) const;

    void visit(Renderer& renderer, const DrawState& parentState) override;

protected:
    NodeGrid() = default;
    ~NodeGrid() override;
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);

private:
    bool holdsTile(int column, int row) const {
        return column >= 0 && column < columns_ && row >= 0 && row < rows_;
    }
    Texture* captureTarget(const Size& outputSize);
    /// Whether the picture, drawn by the renderer, already shows what the drawing would draw.
    bool captureHolds(const DrawRecording& drawing, Renderer& renderer) const;
    void drawTiles(Renderer& renderer, Texture* capture, const Size& outputSize) const;

    int columns_ = 0;
    int rows_ = 0;
    std::vector<std::uint8_t> tileOpacity_;  ///< row by row from the bottom
    RefPtr<Texture> capture_;
    std::unique_ptr<DrawRecording> capturedDrawing_;  ///< what the picture was last drawn from
};

}  // namespace engine
