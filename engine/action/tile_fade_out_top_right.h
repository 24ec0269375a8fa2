#pragma once

#include <cstdint>

#include "engine/action/action.h"

namespace engine {

/// Fades a NodeGrid's tiles out toward the top-right corner: the tile nearest that corner goes first and
/// the farthest last, every tile transparent at the end. Run on anything but a NodeGrid it does nothing.
class TiledFadeOutTopRight final : public ActionInterval {
public:
    /// Share of the duration over which one tile fades; the starts are spread over the rest.
    static constexpr float kTileFadeShare = 0.25f;

    /// A fade over `durationSeconds` through a grid of `columns` x `rows` tiles.
    static TiledFadeOutTopRight* create(double durationSeconds, int columns, int rows);
    bool init() { return true; }

    /// Turns the target's grid on with every tile opaque.
    void startWithTarget(Node* target) override;
    void update(float t) override;
    Action* clone() const override;

    /// Opacity (0-255) of tile (column, row) of a columns x rows grid at fraction t (0..1) of the fade.
    static std::uint8_t tileOpacityAt(int column, int row, int columns, int rows, float t);

private:
    template <class T, class... Args>
    friend T* createAutoreleased(Args&&...);
    TiledFadeOutTopRight(double durationSeconds, int columns, int rows)
        : ActionInterval(durationSeconds), columns_(columns), rows_(rows) {}

    int columns_;
    int rows_;
};

}  // namespace engine
