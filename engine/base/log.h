#pragma once

#include <functional>
#include <string>

namespace engine {

enum class LogLevel { Debug, Info, Warning, Error };

/// Log lines with a subsystem prefix ("NODEFILE [kaichang.csb]: ..."), sent to one replaceable sink.
class Log final {
public:
    using Sink = std::function<void(LogLevel, const std::string& subsystem, const std::string& message)>;

    static void debug(const std::string& subsystem, const std::string& message);
    static void info(const std::string& subsystem, const std::string& message);
    static void warning(const std::string& subsystem, const std::string& message);
    static void error(const std::string& subsystem, const std::string& message);
    static void write(LogLevel level, const std::string& subsystem, const std::string& message);

    /// Replaces the sink; an empty sink restores the default (standard error).
    static void setSink(Sink sink);
    /// The default sink's text for one line: "W NODEFILE: message".
    static std::string format(LogLevel level, const std::string& subsystem, const std::string& message);
};

}  // namespace engine
