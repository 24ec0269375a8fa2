#pragma once

#include <string>
#include <vector>

#include "engine/base/log.h"

namespace testing_support {

/// Captures every log line while alive, so a test can say which warnings were written.
class LogCapture final {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    /// Lines as "W SUBSYSTEM: message".
    const std::vector<std::string>& lines() const { return lines_; }
    /// Whether some line contains every one of the given pieces.
    bool containsAll(const std::vector<std::string>& pieces) const;
    /// Whether some line contains the text.
    bool contains(const std::string& piece) const { return containsAll({piece}); }
    /// Number of warning and error lines.
    int problemCount() const;
    void clear() { lines_.clear(); }

private:
    std::vector<std::string> lines_;
    std::vector<engine::LogLevel> levels_;
};

}  // namespace testing_support
