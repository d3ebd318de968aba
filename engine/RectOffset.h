#pragma once
// Inner margins of a layout group's rectangle, in UI units.

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;

    constexpr int horizontal() const { return left + right; }
    constexpr int vertical() const { return top + bottom; }
    constexpr bool operator==(const RectOffset&) const = default;
};

}  // namespace engine
