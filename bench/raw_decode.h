#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <iterator>
#include <string>
#include <vector>

#include "engine/render/texture_cache.h"

namespace bench {

/// The texture cache's keys, sorted.
inline std::vector<std::string> cachedPictures() {
    std::vector<std::string> keys = engine::TextureCache::getInstance().getKeys();
    std::sort(keys.begin(), keys.end());
    return keys;
}

/// The keys in `after` that are not in `before` (both sorted): the pictures decoded in between.
inline std::vector<std::string> newPictures(const std::vector<std::string>& before,
                                            const std::vector<std::string>& after) {
    std::vector<std::string> added;
    std::set_difference(after.begin(), after.end(), before.begin(), before.end(), std::back_inserter(added));
    return added;
}

/// Decodes each picture file with SDL_image and, given a renderer, makes it a texture of that renderer:
/// the plain work of loading pictures, with no engine.
inline void decodeWithSdl(const std::vector<std::string>& paths, SDL_Renderer* renderer) {
    for (const std::string& path : paths) {
        SDL_Surface* decoded = IMG_Load(path.c_str());
        benchmark::DoNotOptimize(decoded);
        if (renderer != nullptr && decoded != nullptr) {
            SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, decoded);
            benchmark::DoNotOptimize(texture);
            SDL_DestroyTexture(texture);
        }
        SDL_FreeSurface(decoded);
    }
}

}  // namespace bench
