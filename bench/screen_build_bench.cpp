// A screen's cold build behind the loading cover (its caches purged, then the cover's 0.5 s of real time
// until the build) with its first software-rendered frame, beside decoding the same pictures into
// textures with SDL alone, no scene.
#include <SDL.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "bench/headless_game.h"
#include "bench/ratio_main.h"
#include "bench/raw_decode.h"
#include "engine/app/director.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/base/autorelease_pool.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_cache.h"
#include "game/framework/data_manager.h"
#include "game/framework/screen_manager.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWindowWidthPixels = 720;
constexpr int kWindowHeightPixels = 1280;
// The cover builds the new screen 1.3 s after the change: the frames before that one are not timed.
constexpr int kFramesBeforeBuild = 77;
constexpr int kMaxFramesToBuild = 600;
// Real time from the cover's purge of the caches to the build.
constexpr double kPurgeToBuildSeconds = 0.5;
// Time to let a cover finish after the new screen is built.
constexpr double kCoverTailSeconds = 1.8;
constexpr int kScreens[] = {SCENE_HOME,        SCENE_CHOOSE_CUSTOMER, SCENE_HAIR_DESIGN,
                            SCENE_HAIR_MAKING, SCENE_ORNAMENT_MAKING, SCENE_CUSTOMER_DRESSUP,
                            SCENE_HAIR_CARE,   SCENE_STYLE_MAKING};
constexpr int kBuilds = 10;

engine::RecordingAudioBackend* audio = nullptr;
// The picture files each screen's build decoded, found by its first build.
std::map<int, std::vector<std::string>> picturesOf;

engine::Director* director() {
    return engine::Director::getInstance();
}

// The engine on a headless software renderer with the built resources, and the game built once.
void buildGameOnce() {
    static bool built = false;
    if (built) return;
    built = true;
    audio = bench::buildHeadlessGame(
        "build-bench", engine::Size(kWindowWidthPixels, kWindowHeightPixels),
        engine::SdlRenderer::createHeadless(kWindowWidthPixels, kWindowHeightPixels));
    // The customer and hairstyle that screen 7 works on.
    DataManager::getInstance()->setSelectGuKe(1);
    DataManager::getInstance()->setSelectTouFa(1);
}

bool musicRestarted() {
    for (const engine::AudioCall& call : audio->calls()) {
        if (call.kind == engine::AudioCallKind::Music) return true;
    }
    return false;
}

void BM_ColdScreenBuild(benchmark::State& state) {
    buildGameOnce();
    const int screen = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        ScreenManager::getInstance()->changeScene(screen, true);
        for (int frame = 0; frame < kFramesBeforeBuild; ++frame) director()->step(kFrameSeconds);
        // The virtual clock ran through the cover at once; a player waits this long between the purge of the
        // caches and the build, and whatever works meanwhile off the main thread gets that time here too.
        std::this_thread::sleep_for(std::chrono::duration<double>(kPurgeToBuildSeconds));
        audio->clear();
        const std::vector<std::string> before = bench::cachedPictures();
        state.ResumeTiming();
        for (int frame = 0; !musicRestarted() && frame < kMaxFramesToBuild; ++frame) {
            director()->step(kFrameSeconds);
        }
        director()->drawScene();
        state.PauseTiming();
        picturesOf[screen] = bench::newPictures(before, bench::cachedPictures());
        director()->step(kCoverTailSeconds);
        engine::AutoreleasePool::getInstance().drain();
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(picturesOf[screen].size());
}

// The same pictures decoded by SDL_image and made into textures of a software renderer, nothing else.
void BM_RawDecodeOfItsPictures(benchmark::State& state) {
    const std::vector<std::string>& paths = picturesOf[static_cast<int>(state.range(0))];
    SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, kWindowWidthPixels, kWindowHeightPixels, 32,
                                                         SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(output);
    for (auto _ : state) bench::decodeWithSdl(paths, renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(output);
}

// Google Benchmark names a run after its argument and its fixed iteration count.
std::string coldName(int screen) {
    return "BM_ColdScreenBuild/" + std::to_string(screen) + "/iterations:" + std::to_string(kBuilds);
}

std::string rawName(int screen) {
    return "BM_RawDecodeOfItsPictures/" + std::to_string(screen);
}

}  // namespace

int main(int argc, char** argv) {
    for (int screen : kScreens) {
        benchmark::RegisterBenchmark("BM_ColdScreenBuild", BM_ColdScreenBuild)
            ->Arg(screen)
            ->Iterations(kBuilds)
            ->Unit(benchmark::kMillisecond);
    }
    for (int screen : kScreens) {
        benchmark::RegisterBenchmark("BM_RawDecodeOfItsPictures", BM_RawDecodeOfItsPictures)
            ->Arg(screen)
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (int screen : kScreens) {
        reporter.printRatio(
            coldName(screen), rawName(screen),
            "screen " + std::to_string(screen) + " cold build and first frame / raw decode of its pictures");
    }
    double slowest = 0;
    int slowestScreen = 0;
    for (int screen : kScreens) {
        const auto found = reporter.timePerIteration(coldName(screen));
        if (found && *found > slowest) {
            slowest = *found;
            slowestScreen = screen;
        }
    }
    if (slowestScreen != 0) {
        std::printf("slowest cold build: screen %d, %.1f ms with its first frame (goal 50 ms)\n",
                    slowestScreen, slowest);
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
