#pragma once

#include <cstring>
#include <functional>
#include <string>

#include "engine/base/color.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "tests/support/temp_folder.h"

namespace brush_pictures {

/// Colour of pixel (x, y), y counted up from the bottom edge.
using PixelColour = std::function<engine::Color4B(int x, int y)>;

/// Writes a width x height PNG into the folder, coloured pixel by pixel; returns its path.
inline std::string writePicture(const testing_support::TempFolder& folder, const std::string& name, int width,
                                int height, const PixelColour& colour) {
    const engine::RefPtr<engine::Image> image = engine::Image::createHeld();
    image->initEmpty(width, height);
    unsigned char* bytes = image->getData();
    for (int row = 0; row < height; ++row) {
        for (int x = 0; x < width; ++x) {
            const engine::Color4B c = colour(x, height - 1 - row);
            unsigned char* pixel = bytes + (row * width + x) * engine::Image::kBytesPerPixel;
            pixel[0] = c.r;
            pixel[1] = c.g;
            pixel[2] = c.b;
            pixel[3] = c.a;
        }
    }
    const std::string path = folder / name;
    image->saveToFile(path);
    return path;
}

/// Writes a picture of one colour.
inline std::string writeFilled(const testing_support::TempFolder& folder, const std::string& name, int width,
                               int height, engine::Color4B colour) {
    return writePicture(folder, name, width, height, [colour](int, int) { return colour; });
}

/// Pixel (x, y) of an image, y counted up from the bottom edge.
inline engine::Color4B pixelOf(const engine::Image& image, int x, int y) {
    const unsigned char* p = image.getData() + ((image.getHeight() - 1 - y) * image.getWidth() + x) *
                                                   engine::Image::kBytesPerPixel;
    return engine::Color4B{p[0], p[1], p[2], p[3]};
}

/// "r g b a", for readable failures.
inline std::string text(engine::Color4B c) {
    return std::to_string(c.r) + " " + std::to_string(c.g) + " " + std::to_string(c.b) + " " +
           std::to_string(c.a);
}

/// A sprite showing the picture at one pixel a unit, its bottom-left corner at `corner` (window pixels).
inline engine::RefPtr<engine::Sprite> showPicture(const std::string& path, const engine::Vec2& corner) {
    engine::RefPtr<engine::Sprite> sprite(engine::Sprite::create(path));
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(corner);
    return sprite;
}

/// Whether the texture holds exactly the image's pixels.
inline bool textureShows(const engine::Texture* texture, const engine::Image& image) {
    return texture != nullptr && texture->getPixels() != nullptr &&
           texture->getPixelsWide() == image.getWidth() && texture->getPixelsHigh() == image.getHeight() &&
           std::memcmp(texture->getPixels(), image.getData(), image.getDataLen()) == 0;
}

}  // namespace brush_pictures
