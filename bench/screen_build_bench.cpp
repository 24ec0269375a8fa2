// Each screen's change behind the loading cover as the game runs it, in real time at 60 frames a second:
// the cover comes up, the old screen goes, the caches are purged and the picture prefetcher's threads
// decode the new screen's pictures while the cover plays, then the screen is built and drawn. Measured in
// the process's CPU time over all its threads, with the longest frame while the cover is up, beside the
// same pictures decoded by SDL_image alone on as many threads and made into textures.
// Then each cold build with its decoding inside the timer: the build asked for right after the purge, so
// that it waits for, or does, the decoding itself, beside the same decoding in wall time.
#include <SDL.h>
#include <benchmark/benchmark.h>
#include <time.h>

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
#include "engine/render/picture_prefetcher.h"
#include "engine/render/sdl_renderer.h"
#include "engine/render/texture_cache.h"
#include "game/framework/data_manager.h"
#include "game/framework/screen_manager.h"
#include "game/stage/effect_layer.h"
#include "game/stage/loading_view.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kFrameGoalMs = 1000.0 / 60.0;
constexpr double kColdBuildGoalMs = 50.0;
constexpr int kWindowWidthPixels = 720;
constexpr int kWindowHeightPixels = 1280;
// The cover builds the new screen 1.3 s after the change; the purge and the prefetch come 0.5 s before,
// after the 47th frame.
constexpr int kFramesBeforePurge = 47;
constexpr int kFramesBeforeBuild = 77;
constexpr int kMaxFrames = 600;
// Time to let a cover finish after the new screen is built.
constexpr double kCoverTailSeconds = 1.8;
constexpr int kScreens[] = {SCENE_HOME,        SCENE_CHOOSE_CUSTOMER, SCENE_HAIR_DESIGN,
                            SCENE_HAIR_MAKING, SCENE_ORNAMENT_MAKING, SCENE_CUSTOMER_DRESSUP,
                            SCENE_HAIR_CARE,   SCENE_STYLE_MAKING};
constexpr int kChanges = 5;
constexpr int kBuilds = 10;

engine::RecordingAudioBackend* audio = nullptr;
// The picture files each screen's build decoded, found by its changes.
std::map<int, std::vector<std::string>> picturesOf;
// Per screen, the longest frame under the cover (in wall time, and in the main thread's CPU time, which
// other programs on the machine do not lengthen) and the longest cold build with its first frame, in ms.
std::map<int, double> longestCoverFrameMs;
std::map<int, double> longestCoverFrameCpuMs;
std::map<int, double> longestColdBuildMs;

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
}

// What the player chose on the screens before: the customer and hairstyle that screen 7 works on, and the
// ornament that screen 8 sets aside until one is picked and screen 9 shows.
void chooseAsThePlayer() {
    DataManager* data = DataManager::getInstance();
    data->setSelectGuKe(1);
    data->setSelectTouFa(1);
    data->setSelectTouShi(1);
}

bool musicRestarted() {
    for (const engine::AudioCall& call : audio->calls()) {
        if (call.kind == engine::AudioCallKind::Music) return true;
    }
    return false;
}

bool coverUp() {
    for (const engine::Node* child : EffectLayer::getInstance()->getChildren()) {
        if (dynamic_cast<const LoadingView*>(child) != nullptr) return true;
    }
    return false;
}

double msSince(Clock::time_point start) {
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

double threadCpuMs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

struct FrameLength {
    double wallMs = 0;
    double cpuMs = 0;
};

// The game's work of one frame, updated and drawn, or whatever `work` does.
template <class Work>
FrameLength measure(const Work& work) {
    const Clock::time_point start = Clock::now();
    const double cpuStart = threadCpuMs();
    work();
    return {msSince(start), threadCpuMs() - cpuStart};
}

void frame() {
    director()->step(kFrameSeconds);
    director()->drawScene();
}

void noteCoverFrame(int screen, const FrameLength& length) {
    longestCoverFrameMs[screen] = std::max(longestCoverFrameMs[screen], length.wallMs);
    longestCoverFrameCpuMs[screen] = std::max(longestCoverFrameCpuMs[screen], length.cpuMs);
}

// The screen is drawn as the player sees it before the next change, so that the next change's first frame
// does not send it to the renderer.
void finishChange() {
    director()->step(kCoverTailSeconds);
    director()->drawScene();
    engine::AutoreleasePool::getInstance().drain();
}

// Changes to the screen once, unmeasured, to find the pictures its build decodes: those new in the texture
// cache between the purge and the build.
void findPicturesOf(int screen) {
    chooseAsThePlayer();
    ScreenManager::getInstance()->changeScene(screen, true);
    for (int frames = 0; frames < kFramesBeforeBuild; ++frames) director()->step(kFrameSeconds);
    audio->clear();
    const std::vector<std::string> before = bench::cachedPictures();
    for (int frames = 0; !musicRestarted() && frames < kMaxFrames; ++frames) director()->step(kFrameSeconds);
    picturesOf[screen] = bench::newPictures(before, bench::cachedPictures());
    finishChange();
}

void BM_ScreenChange(benchmark::State& state) {
    buildGameOnce();
    const int screen = static_cast<int>(state.range(0));
    const auto frameLength =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(kFrameSeconds));
    for (auto _ : state) {
        state.PauseTiming();
        audio->clear();
        chooseAsThePlayer();
        state.ResumeTiming();
        Clock::time_point due = Clock::now();
        // The change is asked for within a frame, a tap's, and counts in that frame's length.
        noteCoverFrame(screen, measure([screen] {
                           ScreenManager::getInstance()->changeScene(screen, true);
                           frame();
                       }));
        // Frames come at the display's pace, so the prefetcher's threads get the time they get in play.
        for (int frames = 1; !musicRestarted() && frames < kMaxFrames; ++frames) {
            due += frameLength;
            std::this_thread::sleep_until(due);
            noteCoverFrame(screen, measure(frame));
        }
        state.PauseTiming();
        // The cover fades off the new screen: its frames count too.
        for (int frames = 0; coverUp() && frames < kMaxFrames; ++frames)
            noteCoverFrame(screen, measure(frame));
        finishChange();
        state.ResumeTiming();
    }
    state.counters["pictures"] = static_cast<double>(picturesOf[screen].size());
    state.counters["longest_cover_frame_ms"] = longestCoverFrameMs[screen];
    state.counters["its_cpu_ms"] = longestCoverFrameCpuMs[screen];
}

void BM_ColdBuildDecodingInside(benchmark::State& state) {
    buildGameOnce();
    const int screen = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        chooseAsThePlayer();
        ScreenManager::getInstance()->changeScene(screen, true);
        for (int frames = 0; frames < kFramesBeforePurge; ++frames) director()->step(kFrameSeconds);
        audio->clear();
        state.ResumeTiming();
        // The purge and the prefetch come on the virtual clock with the rest of the cover's frames.
        const Clock::time_point start = Clock::now();
        for (int frames = kFramesBeforePurge; !musicRestarted() && frames < kMaxFrames; ++frames) {
            director()->step(kFrameSeconds);
        }
        director()->drawScene();
        longestColdBuildMs[screen] = std::max(longestColdBuildMs[screen], msSince(start));
        state.PauseTiming();
        finishChange();
        state.ResumeTiming();
    }
    state.counters["longest_ms"] = longestColdBuildMs[screen];
}

// The screen's pictures decoded on as many threads as the prefetcher has and made into textures of a
// software renderer.
void BM_RawDecodeOfItsPictures(benchmark::State& state) {
    const std::vector<std::string>& paths = picturesOf[static_cast<int>(state.range(0))];
    SDL_Surface* output = SDL_CreateRGBSurfaceWithFormat(0, kWindowWidthPixels, kWindowHeightPixels, 32,
                                                         SDL_PIXELFORMAT_RGBA32);
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(output);
    for (auto _ : state) bench::decodeOnThreads(paths, engine::PicturePrefetcher::kMostWorkers, renderer);
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(output);
}

// Google Benchmark names a run after its argument, its fixed iteration count and its clock.
std::string changeName(int screen) {
    return "BM_ScreenChange/" + std::to_string(screen) + "/iterations:" + std::to_string(kChanges) +
           "/process_time";
}

std::string coldName(int screen) {
    return "BM_ColdBuildDecodingInside/" + std::to_string(screen) + "/iterations:" + std::to_string(kBuilds);
}

std::string rawName(int screen) {
    return "BM_RawDecodeOfItsPictures/" + std::to_string(screen) + "/process_time";
}

}  // namespace

int main(int argc, char** argv) {
    for (int screen : kScreens) {
        benchmark::RegisterBenchmark("BM_ScreenChange", BM_ScreenChange)
            ->Arg(screen)
            ->Iterations(kChanges)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
    }
    for (int screen : kScreens) {
        benchmark::RegisterBenchmark("BM_ColdBuildDecodingInside", BM_ColdBuildDecodingInside)
            ->Arg(screen)
            ->Iterations(kBuilds)
            ->Unit(benchmark::kMillisecond);
    }
    for (int screen : kScreens) {
        benchmark::RegisterBenchmark("BM_RawDecodeOfItsPictures", BM_RawDecodeOfItsPictures)
            ->Arg(screen)
            ->MeasureProcessCPUTime()
            ->Unit(benchmark::kMillisecond);
    }
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    buildGameOnce();
    for (int screen : kScreens) findPicturesOf(screen);
    bench::RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (int screen : kScreens) {
        const std::string label = "screen " + std::to_string(screen);
        reporter.printCpuRatio(changeName(screen), rawName(screen),
                               label + " change, process CPU time / its pictures decoded on as many threads");
        reporter.printRatio(
            coldName(screen), rawName(screen),
            label + " cold build decoding inside, wall time / its pictures decoded on as many threads");
        std::printf(
            "%s: longest frame under the cover %.1f ms, %.1f ms of main-thread CPU (goal %.1f); "
            "longest cold build with its decoding %.1f ms (goal %.0f)\n",
            label.c_str(), longestCoverFrameMs[screen], longestCoverFrameCpuMs[screen], kFrameGoalMs,
            longestColdBuildMs[screen], kColdBuildGoalMs);
    }
    engine::AutoreleasePool::getInstance().drain();
    return 0;
}
