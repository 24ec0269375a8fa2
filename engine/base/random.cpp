/*
 * Produces a repeatable sequence from one 64-bit state that each draw advances, so the same seed
 * and order of calls give the same values.
 */
#include "engine/base/random.h"

namespace engine {

Random& Random::getInstance() {
    static Random random;
    return random;
}

Random::Random() {
    seed(kDefaultSeed);
}

void Random::seed(std::uint64_t value) {
    state_ = value;
}

// splitmix64: small, fast and the same on every platform.
std::uint64_t Random::next() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

int Random::nextInt() {
    // Keeps the top 31 bits, so the result is never negative.
    return static_cast<int>(next() >> 33);
}

float Random::nextFloat() {
    // A float holds 24 bits exactly, so the largest result is 16777215/16777216, below 1.
    return static_cast<float>(next() >> 40) / static_cast<float>(1ULL << 24);
}

}  // namespace engine
