/*
 * Turns the game's outgoing calls into lines of JSON in one file and keeps the first reason a
 * write failed. The observers set by attachToEngine, and callers from outside, all end in record,
 * which stamps the game time and flushes the line. Without an open file record does nothing, so
 * open comes first; finish closes the file and hands out the kept fault. The observers hold a
 * plain pointer to the recorder, which must outlive the calls they receive.
 */
#include "desktop/call_recorder.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "engine/app/director.h"
#include "engine/audio/audio_call.h"
#include "engine/audio/audio_engine.h"
#include "engine/io/user_default.h"
#include "engine/net/http_client.h"

namespace desktop {

bool CallRecorder::open(const std::string& path) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    return out_.is_open();
}

std::string CallRecorder::quote(const std::string& text) {
    std::string quoted = "\"";
    for (const char c : text) {
        switch (c) {
            case '"':
                quoted += "\\\"";
                break;
            case '\\':
                quoted += "\\\\";
                break;
            case '\n':
                quoted += "\\n";
                break;
            case '\r':
                quoted += "\\r";
                break;
            case '\t':
                quoted += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    char escaped[8];
                    std::snprintf(escaped, sizeof escaped, "\\u%04x", c);
                    quoted += escaped;
                } else {
                    quoted += c;
                }
        }
    }
    return quoted + "\"";
}

void CallRecorder::record(const std::string& kind,
                          const std::vector<std::pair<std::string, std::string>>& fields) {
    if (!out_.is_open()) return;
    char time[32];
    std::snprintf(time, sizeof time, "%.4f", engine::Director::getInstance()->getTotalTime());
    out_ << "{\"t\":" << time << ",\"call\":" << quote(kind);
    for (const auto& [name, value] : fields) out_ << "," << quote(name) << ":" << quote(value);
    out_ << "}\n";
    // Flushing here brings a full disk to light at the line that met it, and leaves the earlier
    // lines on file if the game crashes. The first reason is kept, as a later errno may belong to
    // something else.
    out_.flush();
    if (!out_ && writeFault_.empty()) writeFault_ = std::strerror(errno);
}

bool CallRecorder::finish(std::string* fault) {
    if (!out_.is_open()) return true;
    out_.close();
    // Closing can itself fail, so the stream is checked once more before the result is decided.
    if (!out_ && writeFault_.empty()) writeFault_ = std::strerror(errno);
    *fault = writeFault_;
    return writeFault_.empty();
}

namespace {

// The fields of an audio call that its kind uses; the others are not set and are not written.
enum AudioField : unsigned { kFile = 1, kLoop = 2, kId = 4, kVolume = 8 };

struct AudioRow {
    const char* name;
    unsigned fields;
};

// In the order of AudioCallKind.
constexpr AudioRow kAudioRows[] = {
    {"music", kFile | kLoop}, {"effect", kFile | kLoop | kId},
    {"stopMusic", 0},         {"stopEffect", kId},
    {"stopAllEffects", 0},    {"volume", kVolume},
    {"pauseMusic", 0},        {"resumeMusic", 0},
};

// Tests the bits one by one, so the output order is fixed: the effect row has 1 + 2 + 4 = 7 and
// yields file, loop and id, without volume.
std::vector<std::pair<std::string, std::string>> audioFields(const engine::AudioCall& call, unsigned fields) {
    std::vector<std::pair<std::string, std::string>> written;
    if (fields & kFile) written.emplace_back("file", call.file);
    if (fields & kLoop) written.emplace_back("loop", call.loop ? "true" : "false");
    if (fields & kId) written.emplace_back("id", std::to_string(call.id));
    if (fields & kVolume) written.emplace_back("volume", std::to_string(call.volume));
    return written;
}

}  // namespace

void CallRecorder::attachToEngine() {
    engine::AudioEngine::getInstance().setCallObserver([this](const engine::AudioCall& call) {
        // The kind's number is the index, so a new kind needs a row at the same place in the
        // table.
        const AudioRow& row = kAudioRows[static_cast<int>(call.kind)];
        record(std::string("audio.") + row.name, audioFields(call, row.fields));
    });
    engine::HttpClient& client = engine::HttpClient::getInstance();
    client.setRequestObserver([this](const std::string& url, const std::string& tag) {
        record("http", {{"url", url}, {"tag", tag}});
    });
    client.setRedirectObserver([this](const std::string& url, const std::string& tag, int hop, long status) {
        record(
            "http.redirect",
            {{"url", url}, {"tag", tag}, {"hop", std::to_string(hop)}, {"status", std::to_string(status)}});
    });
    engine::UserDefault::getInstance().setWriteObserver(
        [this](const std::string& key, const std::string& type, const std::string& value) {
            record("store", {{"key", key}, {"type", type}, {"value", value}});
        });
}

}  // namespace desktop
