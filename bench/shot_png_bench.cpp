// Writing one 1080 x 1920 road-script shot as PNG with the script driver's writer, beside the engine's own
// image writer saving the same picture to the same kind of file.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "bench/ratio_main.h"
#include "desktop/shot_png.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"

namespace {

constexpr int kShotWidthPixels = 1080;
constexpr int kShotHeightPixels = 1920;
constexpr int kStripePixels = 60;
constexpr int kDiscRadiusPixels = 180;
// Both names repeat the functions registered with BENCHMARK below, since main hands them to the
// ratio runner as text; a renamed function needs its name changed here too.
constexpr char kShotName[] = "BM_ShotWriter";
constexpr char kBaselineName[] = "BM_EngineImageWriter";

// A screen-like picture: flat wallpaper stripes with a few soft-edged discs on them, opaque.
engine::RefPtr<engine::Image> makeScreen() {
    engine::RefPtr<engine::Image> image = engine::Image::createHeld();
    image->initEmpty(kShotWidthPixels, kShotHeightPixels);
    // The pointer runs straight through the pixels, four bytes at a time and row after row, so the
    // loops rely on a buffer without padding between rows.
    unsigned char* p = image->getData();
    for (int y = 0; y < kShotHeightPixels; ++y) {
        for (int x = 0; x < kShotWidthPixels; ++x) {
            const bool stripe = (x / kStripePixels) % 2 == 0;
            const int dx = x % 360 - 180, dy = y % 480 - 240;
            // Positive strictly inside the disc and largest at its centre, where it is 180 * 180 =
            // 32400. Ten pixels to the side it is 32300, and 32300 % 90 = 80 gives a shade of 200;
            // the largest shade, 120 + 89 = 209, still fits a byte.
            const int inside = kDiscRadiusPixels * kDiscRadiusPixels - (dx * dx + dy * dy);
            const unsigned char shade = inside > 0 ? static_cast<unsigned char>(120 + inside % 90) : 0;
            *p++ = inside > 0 ? shade : (stripe ? 255 : 250);
            *p++ = inside > 0 ? 140 : (stripe ? 228 : 214);
            *p++ = inside > 0 ? static_cast<unsigned char>(255 - shade) : 232;
            *p++ = 255;
        }
    }
    return image;
}

const std::string& outputPath() {
    static const std::string path =
        (std::filesystem::temp_directory_path() / "brimlowe_shot_bench.png").string();
    return path;
}

void BM_ShotWriter(benchmark::State& state) {
    // Drawn before the loop, so the time covers the writing and not the making of the picture.
    const engine::RefPtr<engine::Image> screen = makeScreen();
    for (auto _ : state) {
        if (!desktop::writeShotPng(*screen, outputPath())) state.SkipWithError("the shot was not written");
    }
    std::remove(outputPath().c_str());
}
BENCHMARK(BM_ShotWriter)->Unit(benchmark::kMillisecond);

void BM_EngineImageWriter(benchmark::State& state) {
    const engine::RefPtr<engine::Image> screen = makeScreen();
    for (auto _ : state) {
        if (!screen->saveToFile(outputPath())) state.SkipWithError("the picture was not written");
    }
    std::remove(outputPath().c_str());
}
BENCHMARK(BM_EngineImageWriter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatio(argc, argv, kShotName, kBaselineName,
                               "shot writer / engine image writer, same picture");
}
