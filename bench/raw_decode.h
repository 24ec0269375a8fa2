#pragma once

#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <iterator>
#include <string>
#include <thread>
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

/// A picture decoded by SDL_image into RGBA rows, off the main thread.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<unsigned char> rgba;
};

/// Appends the surface's rows converted to RGBA, a row at a time so that no pixel is written twice.
inline bool appendRgbaRows(const SDL_Surface& surface, std::vector<unsigned char>& pixels) {
    const std::size_t rowBytes = static_cast<std::size_t>(surface.w) * 4;
    std::vector<unsigned char> row(rowBytes);
    pixels.reserve(rowBytes * static_cast<std::size_t>(surface.h));
    for (int y = 0; y < surface.h; ++y) {
        const auto* from = static_cast<const unsigned char*>(surface.pixels) + y * surface.pitch;
        if (SDL_ConvertPixels(surface.w, 1, surface.format->format, from, surface.pitch,
                              SDL_PIXELFORMAT_RGBA32, row.data(), static_cast<int>(rowBytes)) != 0) {
            return false;
        }
        pixels.insert(pixels.end(), row.begin(), row.end());
    }
    return true;
}

/// SDL_image's decode of a file converted to RGBA, as the engine keeps pictures: plain formats row by row,
/// a palette or colour key through a surface conversion first. Empty when it cannot.
inline Decoded decodeWithSdl(const std::string& path) {
    Decoded out;
    SDL_Surface* decoded = IMG_Load(path.c_str());
    if (decoded == nullptr) return out;
    SDL_Surface* plain = decoded;
    if (SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) || SDL_HasColorKey(decoded))
        plain = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    if (plain != nullptr && appendRgbaRows(*plain, out.rgba)) {
        out.width = plain->w;
        out.height = plain->h;
    }
    if (plain != decoded) SDL_FreeSurface(plain);
    SDL_FreeSurface(decoded);
    return out;
}

/// Decodes the picture files with SDL_image on `threads` threads, each taking the next file, and, given a
/// renderer, makes them into textures of it on this thread as they come: the plain work of loading
/// pictures, with no engine.
inline void decodeOnThreads(const std::vector<std::string>& paths, unsigned threads, SDL_Renderer* renderer) {
    threads = std::min<unsigned>(threads, static_cast<unsigned>(paths.size()));
    std::vector<Decoded> decoded(paths.size());
    std::vector<std::atomic<bool>> ready(paths.size());
    std::atomic<std::size_t> next{0};
    std::vector<std::thread> workers;
    for (unsigned i = 0; i < threads; ++i) {
        workers.emplace_back([&] {
            for (std::size_t at = next++; at < paths.size(); at = next++) {
                decoded[at] = decodeWithSdl(paths[at]);
                ready[at].store(true, std::memory_order_release);
            }
        });
    }
    for (std::size_t at = 0; renderer != nullptr && at < paths.size(); ++at) {
        while (!ready[at].load(std::memory_order_acquire)) std::this_thread::yield();
        SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC,
                                                 decoded[at].width, decoded[at].height);
        if (texture != nullptr) {
            SDL_UpdateTexture(texture, nullptr, decoded[at].rgba.data(), decoded[at].width * 4);
        }
        benchmark::DoNotOptimize(texture);
        SDL_DestroyTexture(texture);
    }
    for (std::thread& worker : workers) worker.join();
    benchmark::DoNotOptimize(decoded.data());
}

}  // namespace bench
