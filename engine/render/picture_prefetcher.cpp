#include "engine/render/picture_prefetcher.h"

#include <algorithm>
#include <memory>
#include <utility>

namespace engine {

PicturePrefetcher& PicturePrefetcher::getInstance() {
    static PicturePrefetcher instance;
    return instance;
}

PicturePrefetcher::~PicturePrefetcher() {
    dropUntaken();
}

void PicturePrefetcher::prefetch(const std::vector<std::string>& fullPaths) {
    dropUntaken();
    auto promises =
        std::make_shared<std::vector<std::promise<std::optional<DecodedPixels>>>>(fullPaths.size());
    for (std::size_t i = 0; i < fullPaths.size(); ++i) {
        pending_.push_back(Pending{fullPaths[i], (*promises)[i].get_future()});
    }
    stopping_ = false;
    worker_ = std::thread([this, paths = fullPaths, promises] {
        for (std::size_t i = 0; i < paths.size(); ++i) {
            if (stopping_) {
                (*promises)[i].set_value(std::nullopt);
                continue;
            }
            DecodedPixels pixels;
            const bool decoded = Image::decodeFile(paths[i], pixels).empty();
            (*promises)[i].set_value(decoded ? std::optional<DecodedPixels>(std::move(pixels))
                                             : std::nullopt);
        }
    });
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
    if (worker_.joinable()) worker_.join();
    pending_.clear();
}

}  // namespace engine
