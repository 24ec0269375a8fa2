// Screen 7 frame by frame, update and software render: the comb dragged over the hair during the wash and
// the finger painting dye onto a finished hairstyle, each beside a plain loop that clears a frame and
// alpha-blends as many pixels as that frame's drawing covers.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>
#include <string>

#include "bench/covered_area.h"
#include "bench/headless_game.h"
#include "bench/ratio_main.h"
#include "engine/app/director.h"
#include "engine/base/autorelease_pool.h"
#include "engine/event/event_dispatcher.h"
#include "engine/render/image.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/scene.h"
#include "engine/scene/sprite.h"
#include "game/framework/data_manager.h"
#include "game/framework/screen_manager.h"
#include "game/salon/classic/zhi_zuo_tou_fa_qing_xi_tool_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_qing_xi_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_view.h"
#include "game/salon/classic/zhi_zuo_tou_fa_zhi_zuo_view.h"
#include "game/stage/effect_layer.h"
#include "game/stage/main_layer.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWindowWidthPixels = 720;
constexpr int kWindowHeightPixels = 1280;
// Time for a step's tool to fly in, or a drag copy to grow in.
constexpr double kSettleSeconds = 0.6;
// Time for the dye strip to slide in and scroll through.
constexpr double kStripSeconds = 1.2;
// The comb works at this share of its drag copy's size from the finger.
constexpr float kCombTipX = -0.5f;
constexpr float kCombTipY = 0.51f;
// The finger goes back and forth this far (window pixels) over the hair.
constexpr float kSwingPixels = 120;
constexpr int kSwingFrames = 30;

constexpr char kCombName[] = "BM_HairMakingCombFrame";
constexpr char kDyeName[] = "BM_HairMakingDyeFrame";
constexpr char kCombBaselineName[] = "BM_PlainBlendOverCombFrameArea";
constexpr char kDyeBaselineName[] = "BM_PlainBlendOverDyeFrameArea";

using Phase = engine::Event::TouchPhase;

engine::Director* director() {
    return engine::Director::getInstance();
}

void touch(Phase phase, const engine::Vec2& at) {
    director()->getEventDispatcher()->dispatchTouch(phase, at);
}

bench::CountingRenderer* counting = nullptr;
// Window pixels one frame of each measured kind covers, on average.
long combFramePixels = 0;
long dyeFramePixels = 0;

// The engine on a headless software renderer with the built resources, and the game built once.
void buildGameOnce() {
    static bool built = false;
    if (built) return;
    built = true;
    auto renderer = std::make_unique<bench::CountingRenderer>(
        engine::SdlRenderer::createHeadless(kWindowWidthPixels, kWindowHeightPixels));
    counting = renderer.get();
    bench::buildHeadlessGame("hair-bench", engine::Size(kWindowWidthPixels, kWindowHeightPixels),
                             std::move(renderer));
}

ZhiZuoTouFaView* enterHairMaking() {
    DataManager::getInstance()->setSelectGuKe(1);
    DataManager::getInstance()->setSelectTouFa(1);
    ScreenManager::getInstance()->changeScene(SCENE_HAIR_MAKING, false);
    engine::AutoreleasePool::getInstance().drain();
    director()->step(ZhiZuoTouFaQingXiView::kStartDelaySeconds + kFrameSeconds);
    return dynamic_cast<ZhiZuoTouFaView*>(MainLayer::getInstance()->getUINode());
}

engine::Vec2 centreOf(const engine::Node* node) {
    const engine::Size size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

// One frame: the finger moves on its swing, the game runs a frame and the frame is drawn.
void frame(const engine::Vec2& from, int index) {
    const float swing = static_cast<float>(index % (2 * kSwingFrames));
    const float t = (swing < kSwingFrames ? swing : 2 * kSwingFrames - swing) / kSwingFrames;
    touch(Phase::Moved, engine::Vec2(from.x + kSwingPixels * t, from.y));
    director()->step(kFrameSeconds);
    director()->drawScene();
}

void BM_HairMakingCombFrame(benchmark::State& state) {
    buildGameOnce();
    ZhiZuoTouFaView* screen = enterHairMaking();
    ZhiZuoTouFaQingXiView* wash = screen->getQingXiView();
    wash->onChangeStep(QINGXI_COMB);
    director()->step(kSettleSeconds);
    engine::Node* comb =
        wash->getWashToolView()->getUINode()->getChildByName("tool")->getChildByName("tool1")->getChildByName(
            ZhiZuoTouFaQingXiToolView::kCombName);
    touch(Phase::Began, centreOf(comb));
    director()->step(kSettleSeconds);
    auto* copy =
        dynamic_cast<engine::Sprite*>(EffectLayer::getInstance()->getChildByName(EffectLayer::kDropViewName));
    if (copy == nullptr) {
        state.SkipWithError("the comb was not picked up");
        return;
    }
    // The finger where the comb's working point swings across the hair.
    const engine::Size size = copy->getContentSize();
    const engine::Vec2 hair = centreOf(wash->getGuKePart(ZhiZuoTouFaQingXiView::kDryHairName));
    const engine::Vec2 from(hair.x - kSwingPixels / 2 - kCombTipX * size.width * copy->getScaleX(),
                            hair.y - kCombTipY * size.height * copy->getScaleY());
    int index = 0;
    counting->takeCoveredPixels();
    for (auto _ : state) frame(from, index++);
    combFramePixels =
        static_cast<long>(counting->takeCoveredPixels() / static_cast<double>(state.iterations()));
    touch(Phase::Ended, from);
    director()->step(kSettleSeconds);
}
BENCHMARK(BM_HairMakingCombFrame)->Unit(benchmark::kMillisecond);

void BM_HairMakingDyeFrame(benchmark::State& state) {
    buildGameOnce();
    ZhiZuoTouFaView* screen = enterHairMaking();
    screen->getQingXiView()->onChangeStep(QINGXI_DONE);
    director()->step(ZhiZuoTouFaZhiZuoView::kStartDelaySeconds + kFrameSeconds);
    ZhiZuoTouFaZhiZuoView* style = screen->getStyleView();
    style->onChangeStep(ZHIZUO_DONE);
    director()->step(kStripSeconds);
    const engine::Vec2 hair = centreOf(style->getUIChild(ZhiZuoTouFaZhiZuoView::kDyeSpriteName));
    const engine::Vec2 from(hair.x - kSwingPixels / 2, hair.y);
    touch(Phase::Began, from);
    int index = 0;
    counting->takeCoveredPixels();
    for (auto _ : state) frame(from, index++);
    dyeFramePixels =
        static_cast<long>(counting->takeCoveredPixels() / static_cast<double>(state.iterations()));
    touch(Phase::Ended, from);
}
BENCHMARK(BM_HairMakingDyeFrame)->Unit(benchmark::kMillisecond);

void BM_PlainBlendOverCombFrameArea(benchmark::State& state) {
    bench::plainBlendFrame(state, combFramePixels, kWindowWidthPixels, kWindowHeightPixels);
}
BENCHMARK(BM_PlainBlendOverCombFrameArea)->Unit(benchmark::kMillisecond);

void BM_PlainBlendOverDyeFrameArea(benchmark::State& state) {
    bench::plainBlendFrame(state, dyeFramePixels, kWindowWidthPixels, kWindowHeightPixels);
}
BENCHMARK(BM_PlainBlendOverDyeFrameArea)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int result = bench::runWithRatios(
        argc, argv,
        {{kCombName, kCombBaselineName,
          "screen 7 frame with the comb dragged / plain blend over its pixel area"},
         {kDyeName, kDyeBaselineName, "screen 7 frame while dyeing / plain blend over its pixel area"}});
    engine::AutoreleasePool::getInstance().drain();
    return result;
}
