// Customer 3's screens frame by frame, update and software render: the shower spraying over the hair on
// screen 11 (its particles and the wet, dirty and shiny layers changing) and the finger painting dye onto
// a finished new hairstyle on screen 13, each beside a plain loop that clears a frame and alpha-blends as
// many pixels as that frame's drawing covers.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "bench/covered_area.h"
#include "bench/headless_game.h"
#include "bench/ratio_main.h"
#include "engine/app/director.h"
#include "engine/base/autorelease_pool.h"
#include "engine/event/event_dispatcher.h"
#include "engine/render/sdl_renderer.h"
#include "engine/scene/sprite.h"
#include "game/framework/data_manager.h"
#include "game/framework/screen_manager.h"
#include "game/salon/new/hair_care/new_hu_li_tou_fa_tool_view.h"
#include "game/salon/new/hair_care/new_hu_li_tou_fa_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_parent_view.h"
#include "game/salon/new/hair_making/new_zhi_zuo_tou_fa_view.h"
#include "game/stage/effect_layer.h"
#include "game/stage/main_layer.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr int kWindowWidthPixels = 720;
constexpr int kWindowHeightPixels = 1280;
// Time for a drag copy to grow in, or the dye strip to slide in and scroll through.
constexpr double kSettleSeconds = 1.2;
constexpr double kBarFoldSeconds = 0.5;
// A pull this far up (window pixels) takes a tool out of the paged tray.
constexpr float kPullPixels = 120;
// The shower works at this share of its drag copy's size from the finger.
constexpr float kShowerTipX = -0.31f;
constexpr float kShowerTipY = 0.59f;
// The finger goes back and forth this far (window pixels) over the hair.
constexpr float kSwingPixels = 200;
constexpr int kSwingFrames = 30;

constexpr char kShowerName[] = "BM_HairCareShowerFrame";
constexpr char kDyeName[] = "BM_NewHairMakingDyeFrame";
constexpr char kShowerBaselineName[] = "BM_PlainBlendOverShowerFrameArea";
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
long showerFramePixels = 0;
long dyeFramePixels = 0;

// The engine on a headless software renderer with the built resources, and the game built once.
void buildGameOnce() {
    static bool built = false;
    if (built) return;
    built = true;
    auto renderer = std::make_unique<bench::CountingRenderer>(
        engine::SdlRenderer::createHeadless(kWindowWidthPixels, kWindowHeightPixels));
    counting = renderer.get();
    bench::buildHeadlessGame("care-bench", engine::Size(kWindowWidthPixels, kWindowHeightPixels),
                             std::move(renderer));
    // The button bar folds itself when built and claims touches until the fold has ended.
    director()->step(kBarFoldSeconds);
}

template <class View>
View* enter(int screen) {
    DataManager::getInstance()->setSelectGuKe(3);
    DataManager::getInstance()->setSelectTouFa(1);
    ScreenManager::getInstance()->changeScene(screen, false);
    engine::AutoreleasePool::getInstance().drain();
    director()->step(kFrameSeconds);
    return dynamic_cast<View*>(MainLayer::getInstance()->getUINode());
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

void BM_HairCareShowerFrame(benchmark::State& state) {
    buildGameOnce();
    auto* screen = enter<NewHuLiTouFaView>(SCENE_HAIR_CARE);
    NewHuLiTouFaToolView* tray = screen != nullptr ? screen->getToolView() : nullptr;
    if (tray == nullptr) {
        state.SkipWithError("no hair-care screen");
        return;
    }
    tray->setCurrentPage(2);
    tray->onInitPage(false);
    engine::Node* shower = tray->getUINode()->getChildByName("tool")->getChildByName("tool2")->getChildByName(
        NewHuLiTouFaToolView::kShowerName);
    engine::Vec2 finger = centreOf(shower);
    touch(Phase::Began, finger);
    finger.y += kPullPixels;
    touch(Phase::Moved, finger);
    director()->step(kSettleSeconds);
    auto* copy =
        dynamic_cast<engine::Sprite*>(EffectLayer::getInstance()->getChildByName(EffectLayer::kDropViewName));
    if (copy == nullptr) {
        state.SkipWithError("the shower was not picked up");
        return;
    }
    const engine::Size size = copy->getContentSize();
    engine::Node* wet = screen->getPart(HairCarePart::WetHair);
    const engine::Vec2 hair = centreOf(wet);
    const engine::Vec2 from(hair.x - kSwingPixels / 2 + kShowerTipX * -size.width * copy->getScaleX(),
                            hair.y - kShowerTipY * size.height * copy->getScaleY());
    int index = 0;
    counting->takeCoveredPixels();
    for (auto _ : state) {
        // The hair dries out again whenever it is soaked, so the layers keep changing.
        if (wet->getOpacity() == NewHuLiTouFaToolView::kDone) wet->setOpacity(NewHuLiTouFaToolView::kWaiting);
        frame(from, index++);
    }
    showerFramePixels =
        static_cast<long>(counting->takeCoveredPixels() / static_cast<double>(state.iterations()));
    touch(Phase::Ended, from);
    director()->step(kSettleSeconds);
}
BENCHMARK(BM_HairCareShowerFrame)->Unit(benchmark::kMillisecond);

void BM_NewHairMakingDyeFrame(benchmark::State& state) {
    buildGameOnce();
    auto* screen = enter<NewZhiZuoTouFaView>(SCENE_STYLE_MAKING);
    NewZhiZuoTouFaParentView* style = screen != nullptr ? screen->getStyleView() : nullptr;
    if (style == nullptr || style->getRanSe() == nullptr) {
        state.SkipWithError("no new hairstyle to dye");
        return;
    }
    style->changeStep(NEW_STEP_DYE_A);
    director()->step(kSettleSeconds);
    const engine::Vec2 hair = centreOf(style->getRanSe());
    const engine::Vec2 from(hair.x - kSwingPixels / 2, hair.y + kSwingPixels);
    touch(Phase::Began, from);
    int index = 0;
    counting->takeCoveredPixels();
    for (auto _ : state) frame(from, index++);
    dyeFramePixels =
        static_cast<long>(counting->takeCoveredPixels() / static_cast<double>(state.iterations()));
    touch(Phase::Ended, from);
}
BENCHMARK(BM_NewHairMakingDyeFrame)->Unit(benchmark::kMillisecond);

void BM_PlainBlendOverShowerFrameArea(benchmark::State& state) {
    bench::plainBlendFrame(state, showerFramePixels, kWindowWidthPixels, kWindowHeightPixels);
}
BENCHMARK(BM_PlainBlendOverShowerFrameArea)->Unit(benchmark::kMillisecond);

void BM_PlainBlendOverDyeFrameArea(benchmark::State& state) {
    bench::plainBlendFrame(state, dyeFramePixels, kWindowWidthPixels, kWindowHeightPixels);
}
BENCHMARK(BM_PlainBlendOverDyeFrameArea)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    const int result = bench::runWithRatios(
        argc, argv,
        {{kShowerName, kShowerBaselineName,
          "screen 11 frame with the shower spraying / plain blend over its pixel area"},
         {kDyeName, kDyeBaselineName, "screen 13 frame while dyeing / plain blend over its pixel area"}});
    engine::AutoreleasePool::getInstance().drain();
    return result;
}
