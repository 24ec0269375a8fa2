#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "engine/base/log.h"
#include "engine/nodefile/node_file_document.h"

namespace {

// Whether every track of an accepted document leads to a node and has keys in order within the timeline.
bool tracksHold(const engine::NodeFileDocument& document) {
    const engine::TimelineDescription* timeline = document.getTimeline();
    if (timeline == nullptr) return true;
    for (const engine::TimelineTrack& track : timeline->tracks) {
        const engine::NodeDescription* node = &document.getRoot();
        if (track.path.size() != track.treePath.size()) return false;
        for (std::size_t i = 0; i < track.path.size(); ++i) {
            const auto index = static_cast<std::size_t>(track.path[i]);
            if (index >= node->children.size() ||
                static_cast<std::size_t>(track.treePath[i]) >= node->children.size()) {
                return false;
            }
            node = &node->children[index];
        }
        if (node->name != track.nodeName || track.keys.empty()) return false;
        int previous = -1;
        for (const engine::TimelineKey& key : track.keys) {
            if (key.frame <= previous || key.frame > timeline->frames) return false;
            previous = key.frame;
        }
        for (double frame = -1; frame <= timeline->frames + 1; frame += 0.5 + timeline->frames / 8.0) {
            engine::sampleTimelineTrack(track, frame);
        }
    }
    return true;
}

}  // namespace

// Any bytes go to the node-file parser: it must never crash, and a document it accepts must be one the
// timeline can play without looking outside its tree or its keys.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* bytes, std::size_t size) {
    static const bool silenced = [] {
        engine::Log::setSink([](engine::LogLevel, const std::string&, const std::string&) {});
        return true;
    }();
    static_cast<void>(silenced);

    const std::string_view json(reinterpret_cast<const char*>(bytes), size);
    const engine::NodeFileDocument document = engine::NodeFileDocument::parse("fuzz.csb", json);
    if (document.isValid() && !tracksHold(document)) __builtin_trap();
    return 0;
}
