#include "engine/render/picture_prefetcher.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <memory>
#include <string>
#include <system_error>
#include <utility>

#include "engine/base/log.h"

namespace engine {
namespace {

constexpr char kSubsystem[] = "PREFETCH";

}  // namespace

PicturePrefetcher& PicturePrefetcher::getInstance() {
    static PicturePrefetcher instance;
    return instance;
}

PicturePrefetcher::~PicturePrefetcher() {
    dropUntaken();
}

void PicturePrefetcher::prefetch(const std::vector<std::string>& fullPaths) {
    dropUntaken();
    if (fullPaths.empty()) return;
    auto promises =
        std::make_shared<std::vector<std::promise<std::optional<DecodedPixels>>>>(fullPaths.size());
    for (std::size_t i = 0; i < fullPaths.size(); ++i) {
        pending_.push_back(Pending{fullPaths[i], (*promises)[i].get_future()});
    }
    stopping_ = false;
    // SDL_image sets its decoders up on first use, which is not safe on several threads at once: here, on
    // the main thread, it is done before any worker starts.
    IMG_Init(IMG_INIT_PNG | IMG_INIT_JPG);
    // Each worker takes the next picture not yet begun, so that they finish in about the order asked.
    auto next = std::make_shared<std::atomic<std::size_t>>(0);
    const auto decodeInTurn = [this, paths = fullPaths, promises, next] {
        for (std::size_t i = (*next)++; i < paths.size(); i = (*next)++) {
            DecodedPixels pixels;
            const bool decoded = !stopping_ && Image::decodeFile(paths[i], pixels).empty();
            (*promises)[i].set_value(decoded ? std::optional<DecodedPixels>(std::move(pixels))
                                             : std::nullopt);
        }
        // SDL keeps an error buffer for each thread that met an error; a thread it did not start frees it so.
        SDL_TLSCleanup();
    };
    const unsigned cores = std::max(1u, std::thread::hardware_concurrency());
    const std::size_t workers = std::min<std::size_t>({kMostWorkers, cores, fullPaths.size()});
    try {
        for (std::size_t i = 0; i < workers; ++i) workers_.emplace_back(decodeInTurn);
    } catch (const std::system_error& error) {
        // One worker is enough to decode them all; with none, the pictures are decoded where they are used.
        if (workers_.empty()) {
            Log::warning(kSubsystem, std::string("no worker thread to decode ahead (") + error.what() + ")");
            pending_.clear();
        }
    }
}

std::optional<DecodedPixels> PicturePrefetcher::take(const std::string& fullPath) {
    const auto found = std::find_if(pending_.begin(), pending_.end(),
                                    [&fullPath](const Pending& pending) { return pending.path == fullPath; });
    if (found == pending_.end()) return std::nullopt;
    std::optional<DecodedPixels> pixels = found->pixels.get();
    pending_.erase(found);
    return pixels;
}

void PicturePrefetcher::dropUntaken() {
    stopping_ = true;
    for (std::thread& worker : workers_) worker.join();
    workers_.clear();
    pending_.clear();
}

}  // namespace engine
