#pragma once

#include <string>

/// The one looping sound a tool tray plays while a tool works: starting another stops it first, and the
/// tray stops it when the drag ends or the tray leaves the screen, so no loop outlives its tool.
class LoopingSound {
public:
    LoopingSound() = default;
    LoopingSound(const LoopingSound&) = delete;
    LoopingSound& operator=(const LoopingSound&) = delete;

    /// Stops the loop playing, then loops `sound`.
    void start(const char* sound);
    /// Stops the loop playing; nothing without one.
    void stop();

private:
    std::string playing_;  ///< the loop started and not stopped; empty without one
};
