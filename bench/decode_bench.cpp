// Every picture file of the game decoded from memory to RGBA with what it shows noted, as the engine does
// for a texture, beside the picture library doing the same: its PNG and JPEG readers, then its conversion
// to RGBA row by row and the same coverage scan. Both on this thread, on the same bytes.
#include <SDL.h>
#include <SDL_image.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "bench/ratio_main.h"
#include "bench/raw_decode.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"
#include "engine/render/pixel_rect.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Google Benchmark names a run with a minimum time after it.
constexpr char kEngineName[] = "BM_EngineDecodesTheGamesPictures/min_time:2.000";
constexpr char kLibraryName[] = "BM_LibraryDecodesTheGamesPictures/min_time:2.000";
constexpr double kMinSeconds = 2.0;

struct Picture {
    Bytes file;
    std::size_t pixelBytes = 0;
};

// Every PNG and JPEG of the built resources, read into memory once.
const std::vector<Picture>& pictures() {
    static const std::vector<Picture> all = [] {
        std::vector<Picture> found;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(BRIMLOWE_RESOURCE_DIR)) {
            const std::string extension = entry.path().extension().string();
            if (extension != ".png" && extension != ".jpg") continue;
            std::ifstream in(entry.path(), std::ios::binary);
            found.push_back({Bytes(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()), 0});
        }
        for (Picture& picture : found) {
            const engine::RefPtr<engine::Image> image = engine::Image::createHeld();
            if (image->initWithImageData(picture.file.data(), picture.file.size()))
                picture.pixelBytes = image->getDataLen();
        }
        return found;
    }();
    return all;
}

std::size_t pixelBytesOfAll() {
    std::size_t bytes = 0;
    for (const Picture& picture : pictures()) bytes += picture.pixelBytes;
    return bytes;
}

void BM_EngineDecodesTheGamesPictures(benchmark::State& state) {
    for (auto _ : state) {
        for (const Picture& picture : pictures()) {
            const engine::RefPtr<engine::Image> image = engine::Image::createHeld();
            benchmark::DoNotOptimize(image->initWithImageData(picture.file.data(), picture.file.size()));
        }
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pixelBytesOfAll()));
}

// The library's decode, its pixels in RGBA (a palette or colour key through a surface conversion first),
// and the scan for what shows.
void decodeWithLibrary(const Bytes& file) {
    SDL_RWops* source = SDL_RWFromConstMem(file.data(), static_cast<int>(file.size()));
    SDL_Surface* decoded = IMG_Load_RW(source, 1);
    if (decoded == nullptr) return;
    SDL_Surface* plain = decoded;
    if (SDL_ISPIXELFORMAT_INDEXED(decoded->format->format) || SDL_HasColorKey(decoded))
        plain = SDL_ConvertSurfaceFormat(decoded, SDL_PIXELFORMAT_RGBA32, 0);
    std::vector<unsigned char> pixels;
    if (plain != nullptr && bench::appendRgbaRows(*plain, pixels)) {
        const engine::PixelCoverage coverage =
            engine::findCoverage(pixels.data(), plain->w, {0, 0, plain->w, plain->h});
        benchmark::DoNotOptimize(coverage);
    }
    if (plain != decoded) SDL_FreeSurface(plain);
    SDL_FreeSurface(decoded);
}

void BM_LibraryDecodesTheGamesPictures(benchmark::State& state) {
    for (auto _ : state) {
        for (const Picture& picture : pictures()) decodeWithLibrary(picture.file);
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * pixelBytesOfAll()));
}

}  // namespace

BENCHMARK(BM_EngineDecodesTheGamesPictures)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);
BENCHMARK(BM_LibraryDecodesTheGamesPictures)->Unit(benchmark::kMillisecond)->MinTime(kMinSeconds);

int main(int argc, char** argv) {
    std::printf("%zu picture files, %.1f MB of pixels\n", pictures().size(), pixelBytesOfAll() / 1e6);
    return bench::runWithRatio(argc, argv, kEngineName, kLibraryName,
                               "the game's pictures decoded by the engine / by the picture library");
}
