#pragma once
// Inner margins of a layout group's rectangle, in UI units.

#include <climits>

namespace engine {

struct RectOffset {
    int left = 0, right = 0, top = 0, bottom = 0;

    // Sums that would leave the range of int are held at its ends.
    constexpr int horizontal() const { return Sum(left, right); }
    constexpr int vertical() const { return Sum(top, bottom); }
    constexpr bool operator==(const RectOffset&) const = default;

private:
    static constexpr int Sum(int a, int b) {
        const long long sum = static_cast<long long>(a) + b;
        return sum > INT_MAX ? INT_MAX : sum < INT_MIN ? INT_MIN : static_cast<int>(sum);
    }
};

}  // namespace engine
