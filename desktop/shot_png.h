#pragma once

#include <string>

namespace engine {
class Image;
}

namespace desktop {

/// Writes the image as an 8-bit RGBA PNG, quickly: a script takes many window-sized shots, and their time
/// matters more than their size. False when the image is empty or the file cannot be written.
bool writeShotPng(const engine::Image& image, const std::string& path);

}  // namespace desktop
