/*
 * Routes every log message through a sink that formats and stores it, so that tests can search the
 * text or count levels afterwards. The sink lasts exactly as long as the object.
 */
#include "tests/support/log_capture.h"

#include <algorithm>

namespace testing_support {

LogCapture::LogCapture() {
    engine::Log::setSink(
        [this](engine::LogLevel level, const std::string& subsystem, const std::string& message) {
            lines_.push_back(engine::Log::format(level, subsystem, message));
            levels_.push_back(level);
        });
}

LogCapture::~LogCapture() {
    // The installed sink holds `this`, so it must go before the vectors are destroyed.
    engine::Log::setSink({});
}

bool LogCapture::containsAll(const std::vector<std::string>& pieces) const {
    // The pieces may stand in any order but must share one line.
    return std::any_of(lines_.begin(), lines_.end(), [&](const std::string& line) {
        return std::all_of(pieces.begin(), pieces.end(),
                           [&](const std::string& piece) { return line.find(piece) != std::string::npos; });
    });
}

int LogCapture::problemCount() const {
    return static_cast<int>(std::count_if(levels_.begin(), levels_.end(), [](engine::LogLevel l) {
        return l == engine::LogLevel::Warning || l == engine::LogLevel::Error;
    }));
}

}  // namespace testing_support
