#pragma once

#include "engine/base/geometry.h"
#include "game/base/singleton.h"

class SelectOperateView;

namespace engine {
class Node;
}

/// Keeps the one sticker handle in the scene: adding a handle takes the previous one away.
class SelectOperateManager final : public Singleton<SelectOperateManager> {
public:
    SelectOperateManager(const SelectOperateManager&) = delete;
    SelectOperateManager& operator=(const SelectOperateManager&) = delete;

    /// Puts a new handle on the sticker, framing it with a small margin; the sticker must stay inside the
    /// box from `leftBottom` to `rightTop` (the sticker's parent's coordinates).
    void addSelectOperate(engine::Node* sticker, const engine::Vec2& leftBottom,
                          const engine::Vec2& rightTop);
    /// Takes the current handle away, if any.
    void removeSelectOperate();
    /// Forgets the handle (it has left the scene).
    void clearSelectOperate();

    SelectOperateView* getSelectOperateView() const { return selectOperateView; }

    /// The frame is this much larger than the sticker's larger side, in the sticker's points.
    static constexpr float kFrameMargin = 10.0f;

private:
    friend class Singleton<SelectOperateManager>;
    SelectOperateManager() = default;

    SelectOperateView* selectOperateView = nullptr;  ///< not owned: the sticker holds it
};
