// A screen change behind the loading cover, back and forth between the customer choice and the heaviest
// screen (hair making): the frames and the time from the call to the new screen being built, and the
// process's peak memory over 20 changes, beside the plain work of a change: as many frames of an empty
// scene and the new screen's pictures decoded with SDL alone on as many threads. Both in the process's CPU
// time over all its threads, since the change decodes on the prefetcher's.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bench/headless_game.h"
#include "bench/ratio_main.h"
#include "bench/raw_decode.h"
#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/audio/recording_audio_backend.h"
#include "engine/render/picture_prefetcher.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene.h"
#include "game/framework/data_manager.h"
#include "game/framework/screen_manager.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kSwitches = 20;
// Frames a switch may take before it counts as stuck.
constexpr int kMaxFramesToBuild = 600;
// Time to let a cover finish after the new screen is built.
constexpr double kCoverTailSeconds = 1.8;
// Two screens the switch goes back and forth between.
constexpr int kScreens[] = {SCENE_CHOOSE_CUSTOMER, SCENE_HAIR_MAKING};
// Google Benchmark names a run measured in process time after that.
constexpr char kBaselineName[] = "BM_PlainWorkOfAChange/process_time";

engine::RecordingAudioBackend* audio = nullptr;
long peakBeforeKiB = 0;
long peakAfterKiB = 0;
int framesToBuild = 0;
// The picture files each screen's build decoded, as the changes found them.
std::map<int, std::vector<std::string>> picturesOf;

// The process's peak resident memory so far, in KiB (0 where the system does not tell).
long peakResidentKiB() {
    std::ifstream status("/proc/self/status");
    std::string key;
    while (status >> key) {
        if (key == "VmHWM:") {
            long kib = 0;
            status >> kib;
            return kib;
        }
        status.ignore(1 << 12, '\n');
    }
    return 0;
}

// The engine on its headless backends with the built resources, and the game built once for the process.
void buildGameOnce() {
    static bool built = false;
    if (built) return;
    built = true;
    audio = bench::buildHeadlessGame(
        "bench", engine::Size(engine::GLView::kDefaultWidthPixels, engine::GLView::kDefaultHeightPixels),
        nullptr);
    // The customer and hairstyle that the hair-making screen works on.
    DataManager::getInstance()->setSelectGuKe(1);
    DataManager::getInstance()->setSelectTouFa(1);
}

bool musicRestarted() {
    for (const engine::AudioCall& call : audio->calls()) {
        if (call.kind == engine::AudioCallKind::Music) return true;
    }
    return false;
}

// One change with the cover: the frames until the new screen is built (its music restarts with it).
int switchTo(int screen) {
    audio->clear();
    ScreenManager::getInstance()->changeScene(screen, true);
    int frames = 0;
    while (!musicRestarted() && frames < kMaxFramesToBuild) {
        engine::Director::getInstance()->step(kFrameSeconds);
        ++frames;
    }
    return frames;
}

void BM_ChangeSceneWithCover(benchmark::State& state) {
    buildGameOnce();
    // Each screen once first, so that what one visit loads for good is in place before measuring.
    for (int screen : kScreens) {
        switchTo(screen);
        engine::Director::getInstance()->step(kCoverTailSeconds);
    }
    peakBeforeKiB = peakResidentKiB();
    int round = 0;
    for (auto _ : state) {
        const int screen = kScreens[++round % 2];
        state.PauseTiming();
        const std::vector<std::string> before = bench::cachedPictures();
        state.ResumeTiming();
        framesToBuild = switchTo(screen);
        state.PauseTiming();
        picturesOf[screen] = bench::newPictures(before, bench::cachedPictures());
        engine::Director::getInstance()->step(kCoverTailSeconds);
        state.ResumeTiming();
    }
    peakAfterKiB = peakResidentKiB();
    state.counters["frames_to_build"] = framesToBuild;
    state.counters["peak_growth_KiB"] = static_cast<double>(peakAfterKiB - peakBeforeKiB);
}
BENCHMARK(BM_ChangeSceneWithCover)
    ->Iterations(kSwitches)
    ->MeasureProcessCPUTime()
    ->Unit(benchmark::kMillisecond);

// The same number of frames of an empty scene, run after the changes in place of the game's scene, and the
// new screen's pictures decoded by SDL_image on as many threads as the picture prefetcher has (no
// renderer, as in the changes).
void BM_PlainWorkOfAChange(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    director->runWithScene(engine::Scene::create());
    int round = 0;
    for (auto _ : state) {
        for (int frame = 0; frame < framesToBuild; ++frame) director->step(kFrameSeconds);
        bench::decodeOnThreads(picturesOf[kScreens[++round % 2]], engine::PicturePrefetcher::kMostWorkers,
                               nullptr);
    }
}
BENCHMARK(BM_PlainWorkOfAChange)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Google Benchmark names a run of fixed iterations after its count.
    const std::string changeName =
        "BM_ChangeSceneWithCover/iterations:" + std::to_string(kSwitches) + "/process_time";
    const int result = bench::runWithRatio(argc, argv, changeName, kBaselineName,
                                           "change of screen to its build / its frames on an empty scene and "
                                           "its pictures decoded, process CPU time",
                                           bench::RatioClock::Cpu);
    if (result == 0 && peakAfterKiB > 0) {
        std::printf("frames from the change to the new screen: %d (%.2f s of game time)\n", framesToBuild,
                    framesToBuild * kFrameSeconds);
        std::printf("peak memory over %d changes: %ld KiB before, %ld KiB after, growth %ld KiB\n", kSwitches,
                    peakBeforeKiB, peakAfterKiB, peakAfterKiB - peakBeforeKiB);
    }
    return result;
}
