#pragma once

#include <cstdint>

namespace engine {

/// The one random source of the engine and the game, seedable so headless runs repeat exactly.
class Random final {
public:
    static Random& getInstance();

    void seed(std::uint64_t value);
    /// A non-negative integer in [0, kMax], like the C library's rand().
    int nextInt();
    /// A float in [0, 1).
    float nextFloat();
    /// A float in [-1, 1).
    float nextMinus1To1() { return nextFloat() * 2.0f - 1.0f; }

    static constexpr int kMax = 0x7fffffff;
    static constexpr std::uint64_t kDefaultSeed = 20261226;

private:
    Random();
    std::uint64_t next();
    std::uint64_t state_ = 0;
};

}  // namespace engine
