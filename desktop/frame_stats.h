#pragma once

#include <fstream>
#include <string>

namespace desktop {

/// Writes one line a frame: its number, the screen shown, and the update and draw times in milliseconds,
/// tab-separated under a header line, so that a script can measure a window's frames.
class FrameStats final {
public:
    /// Starts the file, replacing it; false when it cannot be written.
    bool open(const std::string& path);
    bool isOpen() const { return out_.is_open(); }
    /// Adds one frame's times, in seconds; nothing when no file is open.
    void record(const std::string& screen, double updateSeconds, double drawSeconds);

private:
    std::ofstream out_;
    long frame_ = 0;
};

}  // namespace desktop
