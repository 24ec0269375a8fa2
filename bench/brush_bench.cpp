// The hair brush on a 680 x 1024 picture: one blend step of radius 50 with the finger moved 100 pixels beside
// a plain loop over exactly the pixels that step takes; the texture refresh of the rectangle a step changed
// beside a whole-picture rebuild; a 30-step stroke beside 30 such plain loops with a copy of the changed
// rectangle every third step, as the brush refreshes its texture.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/ratio_main.h"
#include "engine/base/autorelease_pool.h"
#include "engine/base/geometry.h"
#include "engine/base/ref_ptr.h"
#include "engine/render/image.h"
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "game/framework/draw_manager.h"

namespace {

constexpr int kPictureWidthPixels = 680;
constexpr int kPictureHeightPixels = 1024;
constexpr int kRadiusPixels = 50;
constexpr int kMovePixels = 100;
constexpr int kStrokeSteps = 30;
// The brush refreshes its texture on every third changing step.
constexpr int kStepsPerRefresh = DrawManager::kStepsBetweenRefreshes + 1;
// The finger goes back and forth between these two points (picture pixels, y up).
constexpr int kLeftX = 290;
constexpr int kRightX = kLeftX + kMovePixels;
constexpr int kFingerY = 512;

constexpr char kStepName[] = "BM_BrushStep";
constexpr char kPlainStepName[] = "BM_PlainLoopOverStepPixels";
constexpr char kPartialName[] = "BM_RefreshChangedRectangle";
constexpr char kWholeName[] = "BM_RefreshWholePicture";
constexpr char kStrokeName[] = "BM_Stroke30Steps";
constexpr char kPlainStrokeName[] = "BM_PlainLoops30Steps";

// The two pictures of the brush, written once into a folder of their own.
class Pictures final {
public:
    Pictures() {
        folder_ =
            std::filesystem::temp_directory_path() / ("brimlowe-brush-bench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder_);
        initFile = write("hair.png", [](int x, int y) { return static_cast<unsigned char>((x + y) & 0xff); });
        drawFile =
            write("dye.png", [](int x, int y) { return static_cast<unsigned char>((x * 3 + y) & 0xff); });
    }
    ~Pictures() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    Pictures(const Pictures&) = delete;
    Pictures& operator=(const Pictures&) = delete;

    std::string initFile;
    std::string drawFile;

private:
    template <class Shade>
    std::string write(const std::string& name, Shade shade) const {
        const engine::RefPtr<engine::Image> image = engine::Image::createHeld();
        image->initEmpty(kPictureWidthPixels, kPictureHeightPixels);
        unsigned char* p = image->getData();
        for (int row = 0; row < kPictureHeightPixels; ++row) {
            for (int x = 0; x < kPictureWidthPixels; ++x) {
                const unsigned char value = shade(x, row);
                *p++ = value;
                *p++ = static_cast<unsigned char>(255 - value);
                *p++ = 128;
                *p++ = 255;
            }
        }
        const std::string path = (folder_ / name).string();
        image->saveToFile(path);
        return path;
    }

    std::filesystem::path folder_;
};

const Pictures& pictures() {
    static const Pictures shared;
    return shared;
}

engine::Vec2 fingerAt(int x) {
    return engine::Vec2(static_cast<float>(x), static_cast<float>(kFingerY));
}

// A sprite of the painted picture at one pixel a unit, its bottom-left corner at the window's origin.
engine::RefPtr<engine::Sprite> paintedSprite() {
    engine::RefPtr<engine::Image> image(engine::Image::createHeld());
    image->initWithImageFile(pictures().initFile);
    engine::RefPtr<engine::Sprite> sprite(
        engine::Sprite::createWithTexture(engine::Texture::createWithImage(*image)));
    sprite->setAnchorPoint(engine::Vec2(0, 0));
    sprite->setPosition(engine::Vec2(0, 0));
    engine::AutoreleasePool::getInstance().drain();
    return sprite;
}

// A run of pixels of one row: its byte offset and its length in pixels.
struct Run {
    std::size_t offset;
    int pixels;
};

std::size_t offsetOf(int x, int y) {
    return (static_cast<std::size_t>(kPictureHeightPixels - 1 - y) * kPictureWidthPixels + x) *
           engine::Image::kBytesPerPixel;
}

// The pixels one step from `fromX` to `toX` takes, written out by hand as whole rows: the brush circle at the
// end, then the square the 2r + 1 pixel tall bands of the crossed columns make together.
std::vector<Run> stepRuns(int fromX, int toX) {
    std::vector<Run> runs;
    const int r = kRadiusPixels;
    for (int dy = -r + 1; dy < r; ++dy) {
        int half = 0;
        while ((half + 1) * (half + 1) + dy * dy < r * r) ++half;
        runs.push_back(Run{offsetOf(toX - half, kFingerY + dy), 2 * half + 1});
    }
    const int firstColumn = std::min(fromX, toX);
    const int columns = std::abs(toX - fromX) + 1;
    for (int y = kFingerY - r; y <= kFingerY + r; ++y) runs.push_back(Run{offsetOf(firstColumn, y), columns});
    return runs;
}

// The bound sits in a local: read through `run`, the byte stores could alias it and keep the compiler from
// vectorising the loop.
void blendRuns(const std::vector<Run>& runs, unsigned char* init, const unsigned char* draw) {
    for (const Run& run : runs) {
        unsigned char* to = init + run.offset;
        const unsigned char* from = draw + run.offset;
        const int bytes = run.pixels * engine::Image::kBytesPerPixel;
        for (int i = 0; i < bytes; ++i) to[i] = static_cast<unsigned char>((6 * to[i] + 4 * from[i]) / 10);
    }
}

struct PlainPictures {
    const engine::RefPtr<engine::Image> init = engine::Image::createHeld();
    const engine::RefPtr<engine::Image> draw = engine::Image::createHeld();
    PlainPictures() {
        init->initWithImageFile(pictures().initFile);
        draw->initWithImageFile(pictures().drawFile);
    }
};

// Step i of the back-and-forth stroke goes right when i is even, left when odd.
void brushStep(DrawManager* brush, engine::Sprite* sprite, int i) {
    const bool right = i % 2 == 0;
    brush->onDrawImage(sprite, fingerAt(right ? kRightX : kLeftX), pictures().initFile, pictures().drawFile,
                       DRAW_CLEAR, kRadiusPixels, true);
}

void BM_BrushStep(benchmark::State& state) {
    DrawManager::reset();
    DrawManager* brush = DrawManager::getInstance();
    const engine::RefPtr<engine::Sprite> sprite = paintedSprite();
    brush->onDrawBegan(fingerAt(kLeftX));
    int i = 0;
    for (auto _ : state) {
        brushStep(brush, sprite.get(), i++);
        benchmark::ClobberMemory();
    }
    engine::AutoreleasePool::getInstance().drain();
    DrawManager::reset();
}

void BM_PlainLoopOverStepPixels(benchmark::State& state) {
    PlainPictures plain;
    const std::vector<Run> runs[] = {stepRuns(kLeftX, kRightX), stepRuns(kRightX, kLeftX)};
    int i = 0;
    for (auto _ : state) {
        blendRuns(runs[i++ % 2], plain.init->getData(), plain.draw->getData());
        benchmark::ClobberMemory();
    }
}

// The rectangle one step changes, in image pixels from the top-left: the bands' columns to the circle's edge.
engine::Rect stepRectangle() {
    const int minX = kLeftX;
    const int maxX = kRightX + kRadiusPixels - 1;
    const int topRow = kPictureHeightPixels - 1 - (kFingerY + kRadiusPixels);
    return engine::Rect(static_cast<float>(minX), static_cast<float>(topRow),
                        static_cast<float>(maxX - minX + 1), static_cast<float>(2 * kRadiusPixels + 1));
}

void BM_RefreshChangedRectangle(benchmark::State& state) {
    PlainPictures plain;
    const engine::RefPtr<engine::Texture> texture(engine::Texture::createWithImage(*plain.init));
    const engine::Rect changed = stepRectangle();
    for (auto _ : state) {
        texture->updateWithImage(*plain.init, changed);
        benchmark::ClobberMemory();
    }
    engine::AutoreleasePool::getInstance().drain();
}

void BM_RefreshWholePicture(benchmark::State& state) {
    PlainPictures plain;
    const engine::RefPtr<engine::Sprite> sprite = paintedSprite();
    for (auto _ : state) {
        sprite->setTexture(engine::Texture::createWithImage(*plain.init));
        engine::AutoreleasePool::getInstance().drain();
    }
}

void BM_Stroke30Steps(benchmark::State& state) {
    DrawManager::reset();
    DrawManager* brush = DrawManager::getInstance();
    const engine::RefPtr<engine::Sprite> sprite = paintedSprite();
    for (auto _ : state) {
        brush->onDrawBegan(fingerAt(kLeftX));
        for (int i = 0; i < kStrokeSteps; ++i) brushStep(brush, sprite.get(), i);
        brush->onDrawEnd();
        benchmark::ClobberMemory();
    }
    engine::AutoreleasePool::getInstance().drain();
    DrawManager::reset();
}

// Copies the rows of the rectangle (image pixels from the top-left) into a picture-sized copy, as a refresh.
void copyRectangle(const engine::Rect& rect, const unsigned char* from, unsigned char* to) {
    const std::size_t rowBytes = static_cast<std::size_t>(rect.size.width) * engine::Image::kBytesPerPixel;
    const int firstRow = static_cast<int>(rect.origin.y);
    const int endRow = firstRow + static_cast<int>(rect.size.height);
    for (int row = firstRow; row < endRow; ++row) {
        const std::size_t offset =
            (static_cast<std::size_t>(row) * kPictureWidthPixels + static_cast<std::size_t>(rect.origin.x)) *
            engine::Image::kBytesPerPixel;
        std::memcpy(to + offset, from + offset, rowBytes);
    }
}

// The stroke's work done directly: each step's blend, and every third step a copy of what changed.
void BM_PlainLoops30Steps(benchmark::State& state) {
    PlainPictures plain;
    std::vector<unsigned char> shown(plain.init->getData(), plain.init->getData() + plain.init->getDataLen());
    const std::vector<Run> runs[] = {stepRuns(kLeftX, kRightX), stepRuns(kRightX, kLeftX)};
    const engine::Rect changed = stepRectangle();
    for (auto _ : state) {
        for (int i = 0; i < kStrokeSteps; ++i) {
            blendRuns(runs[i % 2], plain.init->getData(), plain.draw->getData());
            if (i % kStepsPerRefresh == kStepsPerRefresh - 1)
                copyRectangle(changed, plain.init->getData(), shown.data());
        }
        benchmark::ClobberMemory();
    }
}

// The plain loop must take the very pixels the brush takes, or the comparison says nothing.
bool baselineMatchesTheBrush() {
    DrawManager::reset();
    DrawManager* brush = DrawManager::getInstance();
    const engine::RefPtr<engine::Sprite> sprite = paintedSprite();
    brush->onDrawBegan(fingerAt(kLeftX));
    brushStep(brush, sprite.get(), 0);
    brushStep(brush, sprite.get(), 1);
    PlainPictures plain;
    blendRuns(stepRuns(kLeftX, kRightX), plain.init->getData(), plain.draw->getData());
    blendRuns(stepRuns(kRightX, kLeftX), plain.init->getData(), plain.draw->getData());
    const engine::Image* painted = brush->getInitImageIcon(pictures().initFile);
    const bool same = std::memcmp(painted->getData(), plain.init->getData(), plain.init->getDataLen()) == 0;
    engine::AutoreleasePool::getInstance().drain();
    DrawManager::reset();
    return same;
}

}  // namespace

BENCHMARK(BM_BrushStep);
BENCHMARK(BM_PlainLoopOverStepPixels);
BENCHMARK(BM_RefreshChangedRectangle);
BENCHMARK(BM_RefreshWholePicture);
BENCHMARK(BM_Stroke30Steps);
BENCHMARK(BM_PlainLoops30Steps);

int main(int argc, char** argv) {
    if (!baselineMatchesTheBrush()) {
        std::fprintf(stderr, "the plain loop does not take the brush's pixels; no figures\n");
        return 1;
    }
    const int result = bench::runWithRatios(
        argc, argv,
        {{kStepName, kPlainStepName, "brush step / plain loop over its pixels"},
         {kWholeName, kPartialName, "whole-picture rebuild / refresh of the changed rectangle"},
         {kStrokeName, kPlainStrokeName, "30-step stroke with refreshes / 30 plain loops"}});
    engine::AutoreleasePool::getInstance().drain();
    return result;
}
