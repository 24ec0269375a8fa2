#pragma once

#include <fstream>
#include <string>
#include <utility>
#include <vector>

namespace desktop {

/// Writes every outgoing call of the game (sounds, host calls, HTTP requests, store writes) as one JSON
/// object a line, with the game time in seconds.
class CallRecorder final {
public:
    /// Opens the file (truncated); false when it cannot be written.
    bool open(const std::string& path);
    bool isOpen() const { return out_.is_open(); }
    /// Closes the file; false, with the reason in `fault`, when some line could not be written (a full
    /// disk), so that a run never ends as if its record were whole.
    bool finish(std::string* fault);
    /// Writes {"t": game seconds, "call": kind, ...fields} with the fields as strings.
    void record(const std::string& kind, const std::vector<std::pair<std::string, std::string>>& fields);
    /// Hooks the recorder to the engine's audio, HTTP client and store.
    void attachToEngine();

    /// JSON text of one string, quoted and escaped.
    static std::string quote(const std::string& text);

private:
    std::ofstream out_;
    std::string writeFault_;  ///< why the first line that could not be written failed; "" while none
};

}  // namespace desktop
