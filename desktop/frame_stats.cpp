/*
 * Times come in as seconds and go out as millisecond columns, under rows numbered from 0 by a
 * counter that opening a file does not reset.
 */
#include "desktop/frame_stats.h"

namespace desktop {
namespace {

constexpr double kMillisecondsPerSecond = 1000;

}  // namespace

bool FrameStats::open(const std::string& path) {
    out_.open(path, std::ios::binary | std::ios::trunc);
    if (!out_) return false;
    out_ << "frame\tscreen\tupdate_ms\tdraw_ms\n";
    return static_cast<bool>(out_);
}

void FrameStats::record(const std::string& screen, double updateSeconds, double drawSeconds) {
    if (!out_.is_open()) return;
    // An update of 0.016 seconds is written as 16.
    out_ << frame_++ << '\t' << screen << '\t' << updateSeconds * kMillisecondsPerSecond << '\t'
         << drawSeconds * kMillisecondsPerSecond << '\n';
}

}  // namespace desktop
