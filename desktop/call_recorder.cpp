#include "desktop/call_recorder.h"

#include <cstdio>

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
            case '"': quoted += "\\\""; break;
            case '\\': quoted += "\\\\"; break;
            case '\n': quoted += "\\n"; break;
            case '\r': quoted += "\\r"; break;
            case '\t': quoted += "\\t"; break;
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

void CallRecorder::record(const std::string& kind, const std::vector<std::pair<std::string, std::string>>& fields) {
    if (!out_.is_open()) return;
    char time[32];
    std::snprintf(time, sizeof time, "%.4f", engine::Director::getInstance()->getTotalTime());
    out_ << "{\"t\":" << time << ",\"call\":" << quote(kind);
    for (const auto& [name, value] : fields) out_ << "," << quote(name) << ":" << quote(value);
    out_ << "}\n";
    out_.flush();
}

namespace {
const char* audioKindName(engine::AudioCallKind kind) {
    static constexpr const char* kNames[] = {"music",  "effect", "stopMusic", "stopEffect",
                                             "stopAllEffects", "volume", "pauseMusic", "resumeMusic"};
    return kNames[static_cast<int>(kind)];
}
}  // namespace

void CallRecorder::attachToEngine() {
    engine::AudioEngine::getInstance().setCallObserver([this](const engine::AudioCall& call) {
        record(std::string("audio.") + audioKindName(call.kind),
               {{"file", call.file}, {"loop", call.loop ? "true" : "false"}, {"id", std::to_string(call.id)},
                {"volume", std::to_string(call.volume)}});
    });
    engine::HttpClient::getInstance().setRequestObserver([this](const std::string& url, const std::string& tag) {
        record("http", {{"url", url}, {"tag", tag}});
    });
    engine::UserDefault::getInstance().setWriteObserver(
        [this](const std::string& key, const std::string& type, const std::string& value) {
            record("store", {{"key", key}, {"type", type}, {"value", value}});
        });
}

}  // namespace desktop
