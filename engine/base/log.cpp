/*
 * Sends log lines to an installed sink, or formatted to standard error when there is none. The
 * level helpers all go through write(), which shares one mutex with setSink(), so lines are
 * delivered one at a time and a sink is not replaced while it runs.
 */
#include "engine/base/log.h"

#include <cstdio>
#include <mutex>

namespace engine {
namespace {

// Created on first use, so logging also works during static initialisation.
std::mutex& sinkMutex() {
    static std::mutex mutex;
    return mutex;
}

Log::Sink& currentSink() {
    static Log::Sink sink;
    return sink;
}

char levelLetter(LogLevel level) {
    // Indexed by the enum value, so the letters must keep the order of LogLevel.
    static constexpr char kLetters[] = {'D', 'I', 'W', 'E'};
    return kLetters[static_cast<int>(level)];
}

}  // namespace

std::string Log::format(LogLevel level, const std::string& subsystem, const std::string& message) {
    return std::string(1, levelLetter(level)) + " " + subsystem + ": " + message;
}

void Log::write(LogLevel level, const std::string& subsystem, const std::string& message) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    if (currentSink()) {
        // Runs with the mutex held, and that mutex is not recursive: a sink must not log or call
        // setSink() itself.
        currentSink()(level, subsystem, message);
        return;
    }
    std::fprintf(stderr, "%s\n", format(level, subsystem, message).c_str());
}

void Log::debug(const std::string& subsystem, const std::string& message) {
    write(LogLevel::Debug, subsystem, message);
}
void Log::info(const std::string& subsystem, const std::string& message) {
    write(LogLevel::Info, subsystem, message);
}
void Log::warning(const std::string& subsystem, const std::string& message) {
    write(LogLevel::Warning, subsystem, message);
}
void Log::error(const std::string& subsystem, const std::string& message) {
    write(LogLevel::Error, subsystem, message);
}

void Log::setSink(Sink sink) {
    std::lock_guard<std::mutex> lock(sinkMutex());
    currentSink() = std::move(sink);
}

}  // namespace engine
