#pragma once

#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/texture.h"
#include "game/base/singleton.h"
#include "game/framework/draw_copy_manager.h"

namespace engine {
class Sprite;
}

/// The brush that screens use: paints a sprite's in-memory picture with a second picture's pixels around
/// the finger and along its path, and keeps the sprite's texture up to date.
/// The sprite must show the painted picture at one image pixel per sprite unit.
class DrawManager final : public DrawCopyManager, public Singleton<DrawManager> {
public:
    /// Starts a stroke at a world point (window pixels).
    void onDrawBegan(const engine::Vec2& worldPoint);
    /// One painting step from the previous finger position to the world point (window pixels): initFile is
    /// painted with drawFile's pixels by the pass, radius in image pixels; nothing for a null sprite.
    void onDrawImage(engine::Sprite* sprite, const engine::Vec2& worldPoint, const std::string& initFile,
                     const std::string& drawFile, DRAWTYPE drawType, int radius, bool isAuto);
    /// Ends a stroke: the stroke's sprite is shown every pixel painted so far.
    void onDrawEnd();
    /// Erases a painting: the cached painted picture of the file is loaded again from the file. A sprite that
    /// shows it keeps its look until its next refresh.
    void onClearDrawImage(const std::string& file);
    /// Loads the cached painted picture of `file` from `otherFile` instead.
    void onDrawImageAll(const std::string& file, const std::string& otherFile);

    /// The finger position of the previous step (window pixels).
    const engine::Vec2& getLastPoint() const { return lastPoint_; }

    /// The texture is rebuilt on a changing step once this many steps have gone by without a rebuild.
    static constexpr int kStepsBetweenRefreshes = 2;
    /// Half the thickness of the path bands of the copy pass, in image pixels (the other passes use 0).
    static constexpr int kCopyBandHalfThicknessPixels = 5;

private:
    friend class Singleton<DrawManager>;
    DrawManager() = default;

    // The brush circle at `to`, then, when filling the path, the bands from `from` towards `to` (image
    // pixels).
    void onDecodeDrawImage(const engine::Vec2& from, const engine::Vec2& to);
    void decodePointVector(const engine::Vec2& point);
    void decodeLineVector(const engine::Vec2& from, const engine::Vec2& to);
    void runDrawPass();
    // Gathers the pixels of this step that no texture shows yet.
    void collectUnshown();
    void refreshTexture(engine::Sprite* sprite);
    void forgetShownImage(const engine::Image* image);
    void warnOnUnequalPair(const std::string& initFile, const std::string& drawFile);

    engine::Vec2 lastPoint_;
    engine::RefPtr<engine::Sprite> strokeSprite_;
    // The texture made for the painted picture; later refreshes copy only what changed into it.
    const engine::Image* shownImage_ = nullptr;
    engine::RefPtr<engine::Texture> shownTexture_;
    engine::PixelRect unshownRect_;
    // The pair last refused for unequal sizes, so that it is logged once.
    std::string refusedInit_;
    std::string refusedDraw_;
};
