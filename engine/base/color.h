#pragma once

#include <cstdint>

namespace engine {

/// An opaque colour, 0-255 a channel.
struct Color3B {
    std::uint8_t r = 255, g = 255, b = 255;
    constexpr bool operator==(Color3B o) const { return r == o.r && g == o.g && b == o.b; }
    constexpr bool operator!=(Color3B o) const { return !(*this == o); }
    static constexpr Color3B white() { return {255, 255, 255}; }
    static constexpr Color3B black() { return {0, 0, 0}; }
    static constexpr Color3B gray() { return {166, 166, 166}; }
};

/// A colour with alpha, 0-255 a channel.
struct Color4B {
    std::uint8_t r = 255, g = 255, b = 255, a = 255;
    constexpr bool operator==(Color4B o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(Color4B o) const { return !(*this == o); }
};

/// A colour with alpha, 0-1 a channel.
struct Color4F {
    float r = 1, g = 1, b = 1, a = 1;
};

/// The product of two 0-255 channel values (a colour or an opacity through another), rounded to the
/// nearest: 255 leaves the other value as it is, 0 gives 0.
constexpr std::uint8_t multiplyChannel(std::uint8_t a, std::uint8_t b) {
    return static_cast<std::uint8_t>((static_cast<unsigned>(a) * b + 127) / 255);
}

}  // namespace engine
