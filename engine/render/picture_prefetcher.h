#pragma once

#include <atomic>
#include <future>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "engine/render/image.h"

namespace engine {

/// Decodes picture files on a few worker threads ahead of their use, so that the texture cache finds them
/// decoded. Only decoding moves off the main thread: the workers touch no engine state and log nothing;
/// a picture they cannot decode is decoded again, with its log line, where it is used.
class PicturePrefetcher final {
public:
    /// The one instance.
    static PicturePrefetcher& getInstance();
    ~PicturePrefetcher();
    PicturePrefetcher(const PicturePrefetcher&) = delete;
    PicturePrefetcher& operator=(const PicturePrefetcher&) = delete;

    /// Starts decoding the files (full paths) in order; what an earlier call left untaken is dropped.
    void prefetch(const std::vector<std::string>& fullPaths);
    /// The decoded pixels of the full path, waiting for the worker if it is still on them; none when the
    /// path was not asked for or could not be decoded. Each picture is handed out once.
    std::optional<DecodedPixels> take(const std::string& fullPath);
    /// Stops the worker and drops every picture not taken.
    void dropUntaken();
    /// Number of pictures asked for and not taken yet.
    std::size_t getPendingCount() const { return pending_.size(); }

    /// The most worker threads that decode at once.
    static constexpr unsigned kMostWorkers = 4;

private:
    struct Pending {
        std::string path;
        std::future<std::optional<DecodedPixels>> pixels;
    };

    PicturePrefetcher() = default;

    std::vector<Pending> pending_;
    std::vector<std::thread> workers_;
    std::atomic<bool> stopping_{false};
};

}  // namespace engine
