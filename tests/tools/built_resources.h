#pragma once

// Reading what the resource build left in the run-time resource folder, for the resource tests.

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "engine/nodefile/node_file_parser.h"
#include "tests/support/temp_folder.h"

namespace tools_testing {

/// The run-time resource folder the build fills.
inline const std::filesystem::path kBuiltRoot = BRIMLOWE_RESOURCE_DIR;

/// Where the game's search paths ("", "common", "sound", "particle") find a name; empty when nowhere.
inline std::filesystem::path findBuilt(const std::string& name) {
    for (const char* folder : {"", "common/", "sound/", "particle/"}) {
        const std::filesystem::path path = kBuiltRoot / (std::string(folder) + name);
        if (std::filesystem::is_regular_file(path)) return path;
    }
    return {};
}

/// A picture file's size in pixels as SDL_image decodes it; (0, 0) when it is missing or does not decode.
inline std::pair<int, int> pictureSize(const std::filesystem::path& file) {
    SDL_Surface* surface = IMG_Load(file.c_str());
    if (surface == nullptr) return {0, 0};
    std::pair<int, int> size{surface->w, surface->h};
    SDL_FreeSurface(surface);
    return size;
}

/// The size in pixels of a picture found through the search paths; (0, 0) when it is missing or broken.
inline std::pair<int, int> builtPictureSize(const std::string& name) {
    return pictureSize(findBuilt(name));
}

/// A decoded picture as RGBA bytes, rows from the top; empty when it does not decode.
struct Picture {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;

    /// The RGBA bytes of the pixel at (x, y).
    std::array<unsigned char, 4> at(int x, int y) const {
        const std::size_t offset = 4 * (static_cast<std::size_t>(y) * width + x);
        return {rgba[offset], rgba[offset + 1], rgba[offset + 2], rgba[offset + 3]};
    }
};

/// Decodes a picture file to RGBA; an empty picture when it is missing or does not decode.
inline Picture loadPicture(const std::filesystem::path& file) {
    Picture picture;
    SDL_Surface* loaded = IMG_Load(file.c_str());
    if (loaded == nullptr) return picture;
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(loaded);
    if (rgba == nullptr) return picture;
    picture.width = rgba->w;
    picture.height = rgba->h;
    const auto* pixels = static_cast<const unsigned char*>(rgba->pixels);
    for (int y = 0; y < rgba->h; ++y) {
        picture.rgba.insert(picture.rgba.end(), pixels + y * rgba->pitch,
                            pixels + y * rgba->pitch + 4 * rgba->w);
    }
    SDL_FreeSurface(rgba);
    return picture;
}

/// Parses a node file found through the search paths, failing the test when it is missing or has faults.
inline engine::NodeFileParser::Result loadNodeFile(const std::string& name) {
    const std::filesystem::path path = findBuilt(name);
    EXPECT_FALSE(path.empty()) << name << " was not built";
    engine::NodeFileParser::Result result =
        engine::NodeFileParser::parse(path.empty() ? "" : testing_support::readBytes(path));
    EXPECT_TRUE(result.faults.empty())
        << name << ": " << (result.faults.empty() ? "" : result.faults.front());
    return result;
}

/// The first direct child of `parent` named `name`; null when there is none.
inline const engine::NodeDescription* findChild(const engine::NodeDescription& parent,
                                                const std::string& name) {
    for (const engine::NodeDescription& child : parent.children) {
        if (child.name == name) return &child;
    }
    return nullptr;
}

/// The node's direct children named `name`, with their child indices.
inline std::vector<std::pair<int, const engine::NodeDescription*>> children(
    const engine::NodeDescription& parent, const std::string& name) {
    std::vector<std::pair<int, const engine::NodeDescription*>> found;
    for (std::size_t i = 0; i < parent.children.size(); ++i) {
        if (parent.children[i].name == name) found.emplace_back(static_cast<int>(i), &parent.children[i]);
    }
    return found;
}

}  // namespace tools_testing
