// Reading a 300-node file with a 600-frame timeline into engine nodes and a timeline, beside the time
// RapidJSON alone takes to parse the same bytes.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/ratio_main.h"
#include "engine/base/autorelease_pool.h"
#include "engine/nodefile/action_timeline.h"
#include "engine/nodefile/node_file_document.h"
#include "engine/nodefile/node_file_reader.h"
#include "engine/scene/node.h"
#include "rapidjson/document.h"

namespace {

// The label that main prints states 300 nodes and 600 frames as fixed text, so a change to these
// counts has to be made there too.
constexpr int kGroupCount = 13;
constexpr int kLeavesPerGroup = 22;  // with the groups and the root: 300 nodes
constexpr int kTimelineFrames = 600;
// Divides the timeline evenly: keys fall on frames 0, 150, 300, 450 and 600, five for each
// position track.
constexpr int kFramesBetweenKeys = 150;
// Both names must equal the registered function names, because the ratio is looked up by string
// and is silently left out when a name is not found.
constexpr char kLoadName[] = "BM_ReadNodeFile";
constexpr char kBaselineName[] = "BM_RapidJsonParseOnly";

std::string number(int value) {
    return std::to_string(value);
}

// Leaf 5 of group 2 becomes "leaf2_5" at [150, 140] with z 2; z cycles through 0, 1 and 2, so
// siblings do not simply stack in file order.
std::string leaf(int group, int index) {
    return R"({"name": "leaf)" + number(group) + "_" + number(index) + R"(", "tag": )" + number(index) +
           R"(, "position": [)" + number(index * 30) + ", " + number(group * 70) +
           R"(], "size": [40, 40], "anchor": [0.5, 0.5], "scale": [1, -1], "rotation": 15, "opacity": 250,)"
           R"( "color": [200, 180, 160], "z": )" +
           number(index % 3) + "}";
}

// The first key repeats the position that leaf() writes, and x then grows by 15 per key while y
// stays: leaf 3 of group 2 goes from [90, 140] to [150, 140].
std::string positionTrack(int group, int index) {
    std::string keys;
    for (int frame = 0; frame <= kTimelineFrames; frame += kFramesBetweenKeys) {
        keys += (frame == 0 ? "" : ", ") + std::string(R"({"frame": )") + number(frame) + R"(, "value": [)" +
                number(index * 30 + frame / 10) + ", " + number(group * 70) + R"(], "ease": "inOut"})";
    }
    // The path holds places in the children arrays, not names: "2/5" is the sixth leaf of the
    // third group. It matches because makeFile appends groups and leaves in index order.
    return R"({"node": ")" + number(group) + "/" + number(index) + R"(", "property": "position", "keys": [)" +
           keys + "]}";
}

std::string opacityTrack(int group, int index) {
    return R"({"node": ")" + number(group) + "/" + number(index) +
           R"(", "property": "opacity", "keys": [{"frame": 0, "value": 255}, {"frame": 300, "value": 40},)"
           R"( {"frame": 600, "value": 255}]})";
}

// A screen-sized file: groups of sized, tinted leaves, every leaf moving and every other one fading.
std::string makeFile() {
    std::string groups;
    std::string tracks;
    for (int g = 0; g < kGroupCount; ++g) {
        std::string leaves;
        for (int i = 0; i < kLeavesPerGroup; ++i) {
            leaves += (i == 0 ? "" : ", ") + leaf(g, i);
            // The separator depends on the whole track list being empty, not on i, since this list
            // runs on across groups while the leaves start afresh in each.
            tracks += (tracks.empty() ? "" : ", ") + positionTrack(g, i);
            // Needs no separator check, as a position track has just been added. Eleven leaves per
            // group fade, giving 143 opacity tracks beside 286 position tracks.
            if (i % 2 == 0) tracks += ", " + opacityTrack(g, i);
        }
        groups += (g == 0 ? "" : ", ") + std::string(R"({"name": "group)") + number(g) +
                  R"(", "position": [0, 10], "children": [)" + leaves + "]}";
    }
    return R"({"format": "brimlowe-node", "version": 1, "root": {"name": "ui", "children": [)" + groups +
           R"(]}, "timeline": {"frames": )" + number(kTimelineFrames) + R"(, "tracks": [)" + tracks + "]}}";
}

// Built once and shared, so both benchmarks read the same bytes. The label in main calls this
// before any benchmark runs, which keeps the generation out of the timings.
const std::string& file() {
    static const std::string text = makeFile();
    return text;
}

void BM_ReadNodeFile(benchmark::State& state) {
    for (auto _ : state) {
        const engine::NodeFileDocument document = engine::NodeFileDocument::parse("bench.csb", file());
        engine::Node* root = engine::NodeFileReader::buildNode(document);
        engine::ActionTimeline* timeline = engine::NodeFileReader::buildTimeline(document);
        if (root == nullptr || timeline == nullptr) state.SkipWithError("the generated file was refused");
        benchmark::DoNotOptimize(root);
        benchmark::DoNotOptimize(timeline);
        // Drained inside the timed loop, so objects left in the pool do not pile up over the
        // iterations and their release counts as part of the read.
        engine::AutoreleasePool::getInstance().drain();
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file().size()));
}
// The ratio divides the two reported times as they stand, so both benchmarks must keep the same
// unit.
BENCHMARK(BM_ReadNodeFile)->Unit(benchmark::kMillisecond);

void BM_RapidJsonParseOnly(benchmark::State& state) {
    for (auto _ : state) {
        // A new document for each pass, so its allocation and destruction are timed as well, like
        // those of the document in the other benchmark.
        rapidjson::Document document;
        // The reader's own flags, so that the ratio is the cost of everything after the parse.
        document.Parse<rapidjson::kParseIterativeFlag | rapidjson::kParseValidateEncodingFlag>(file().data(),
                                                                                               file().size());
        if (document.HasParseError()) state.SkipWithError("the generated file is not JSON");
        benchmark::DoNotOptimize(document.MemberCount());
    }
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * file().size()));
}
BENCHMARK(BM_RapidJsonParseOnly)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    return bench::runWithRatio(argc, argv, kLoadName, kBaselineName,
                               "node file read (" + std::to_string(file().size()) +
                                   " bytes, 300 nodes, 600 frames) / JSON parse alone");
}
