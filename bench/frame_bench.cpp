// One frame step of a scene of 500 nodes, each with a running action, beside a plain loop that moves and
// turns 500 structs the same way.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/ratio_main.h"
#include "engine/action/move_by.h"
#include "engine/action/repeat_forever.h"
#include "engine/action/rotate_by.h"
#include "engine/app/director.h"
#include "engine/app/gl_view.h"
#include "engine/render/renderer.h"
#include "engine/scene/node.h"
#include "engine/scene/scene.h"

namespace {

// Times one director step over a grid of nodes and sets it against the same motion computed on
// bare structs. Both sides take their start points, their split between moving and turning, and
// their round length and size from the shared constants and helpers here, so a change to one of
// these reaches both. Setup stays outside the timed loops, and main passes the two benchmark names
// on for the ratio.
constexpr int kNodeCount = 500;
constexpr double kFrameSeconds = 1.0 / 60.0;
constexpr double kRoundSeconds = 1.5;
constexpr float kMoveXPixels = 40;
constexpr float kMoveYPixels = -25;
constexpr float kTurnDegrees = 90;
// Both names must equal the registered function names; a fixed iteration count would add a suffix
// to them.
constexpr char kFrameName[] = "BM_FrameStep";
constexpr char kBaselineName[] = "BM_PlainLoop";

using engine::Vec2;

// Even nodes move, odd ones turn, as the salon's rocking and sliding pieces do.
bool moves(int index) {
    return index % 2 == 0;
}

// Integer division gives rows of 25: index 26 lands at (28, 60), and the last, 499, at (672,
// 1140).
Vec2 startPosition(int index) {
    return {static_cast<float>(index % 25) * 28, static_cast<float>(index / 25) * 60};
}

void BM_FrameStep(benchmark::State& state) {
    engine::Director* director = engine::Director::getInstance();
    director->reset();
    director->setOpenGLView(engine::GLView::createWithRenderer(
        "bench", engine::Size(engine::GLView::kDefaultWidthPixels, engine::GLView::kDefaultHeightPixels),
        nullptr));
    engine::Scene* scene = engine::Scene::create();
    director->runWithScene(scene);
    for (int i = 0; i < kNodeCount; ++i) {
        engine::Node* node = engine::Node::create();
        node->setContentSize({20, 20});
        node->setAnchorPoint({0.5f, 0.5f});
        node->setPosition(startPosition(i));
        scene->addChild(node);
        // The two create calls return unrelated pointer types, so one branch is cast to the base
        // to give the conditional a common type.
        engine::Action* round = moves(i) ? static_cast<engine::Action*>(engine::MoveBy::create(
                                               kRoundSeconds, Vec2(kMoveXPixels, kMoveYPixels)))
                                         : engine::RotateBy::create(kRoundSeconds, kTurnDegrees);
        node->runAction(engine::RepeatForever::create(round));
    }
    for (auto _ : state) {
        director->step(kFrameSeconds);
    }
    benchmark::DoNotOptimize(scene->getChildren().back()->getPosition());
    director->reset();
}
BENCHMARK(BM_FrameStep)->Unit(benchmark::kMicrosecond);

// The same work with no engine: each struct steps its round and puts itself where the round says.
struct Piece {
    Vec2 start;
    Vec2 position;
    float startRotation = 0;
    float rotation = 0;
    double elapsed = 0;
    bool moves = false;
};

// Wraps at most once per call, so `seconds` must stay below a round. At 1/60 s a round takes about
// 90 steps.
void stepPiece(Piece& piece, double seconds) {
    piece.elapsed += seconds;
    if (piece.elapsed >= kRoundSeconds) {
        // Subtracting, rather than zeroing, carries the overshoot into the next round.
        piece.elapsed -= kRoundSeconds;
        // The start moves on by a whole round, so a piece drifts onward instead of jumping back.
        piece.start = piece.start + Vec2(kMoveXPixels, kMoveYPixels);
        piece.startRotation += kTurnDegrees;
    }
    const float t = static_cast<float>(piece.elapsed / kRoundSeconds);
    if (piece.moves) {
        piece.position = piece.start + Vec2(kMoveXPixels, kMoveYPixels) * t;
    } else {
        piece.rotation = piece.startRotation + kTurnDegrees * t;
    }
}

void BM_PlainLoop(benchmark::State& state) {
    std::vector<Piece> pieces(kNodeCount);
    for (int i = 0; i < kNodeCount; ++i) {
        // Turning pieces never have their position written again, so it is set here too.
        pieces[i].start = pieces[i].position = startPosition(i);
        pieces[i].moves = moves(i);
    }
    for (auto _ : state) {
        for (Piece& piece : pieces) stepPiece(piece, kFrameSeconds);
        // Exposes the array so that the clobber below forces its writes to memory; otherwise the
        // compiler could drop the work.
        benchmark::DoNotOptimize(pieces.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(BM_PlainLoop)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatio(argc, argv, kFrameName, kBaselineName,
                               "frame step of " + std::to_string(kNodeCount) + " nodes / plain loop");
}
