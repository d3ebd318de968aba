#pragma once
// An RGBA colour of four bytes (0 to 255 a channel), a value type: the colour of a mesh vertex.

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/core/Color.h"

namespace engine {

struct Color32 {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_ = 255)
        : r(r_), g(g_), b(b_), a(a_) {}

    // Each channel clamped to 0..1 and rounded to the nearest byte.
    static Color32 FromColor(const Color& c) { return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)}; }
    constexpr Color ToColor() const { return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f}; }
    static constexpr Color32 white() { return {255, 255, 255, 255}; }
    constexpr bool operator==(const Color32&) const = default;

private:
    static std::uint8_t Byte(float channel) {
        if (!(channel > 0)) return 0;  // NaN reads as 0
        return static_cast<std::uint8_t>(std::lround(std::min(channel, 1.0f) * 255.0f));
    }
};

}  // namespace engine
