#pragma once

#include <string>

#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"
#include "engine/scene/sprite.h"
#include "game/base/singleton.h"

namespace engine {
class Touch;
}

/// The eraser: each tap punches a random transparent shape (disc, square, wide or tall bar) into a picture.
/// Pixel addressing is the brush's: row height - 1 - y of the picture, 0 <= x < width, 0 <= y < height.
class EatManager final : public Singleton<EatManager> {
public:
    EatManager(const EatManager&) = delete;
    EatManager& operator=(const EatManager&) = delete;

    /// Gives the eraser its picture, loaded from the file, and the sprite that shows it.
    void addEatImage(engine::Sprite* sprite, const std::string& file);
    /// Erases a shape of the size (image pixels) chosen by engine::Random at the touch, then shows the
    /// picture.
    void onClick(const engine::Touch* touch, int size);
    /// Makes pixel (x, y) transparent, colour bytes unchanged; nothing outside the picture.
    void onChangeRGB(int x, int y);

    /// The picture being erased, or null.
    engine::Image* getEatImage() const { return eatImage_.get(); }

    /// Disc, square, wide bar, tall bar.
    static constexpr int kShapeCount = 4;

private:
    friend class Singleton<EatManager>;
    EatManager() = default;

    engine::RefPtr<engine::Image> eatImage_;
    engine::RefPtr<engine::Sprite> eatSprite_;
};
