#pragma once
// A duration in whole seconds with its components. As usual for durations the components carry the
// sign of the whole: -90 seconds is minutes -1, seconds -30.

#include <cstdint>

struct TimeSpan {
    std::int64_t totalSeconds = 0;
    std::int64_t days = 0;
    std::int32_t hours = 0;    // -23 to 23
    std::int32_t minutes = 0;  // -59 to 59
    std::int32_t seconds = 0;  // -59 to 59

    static TimeSpan FromSeconds(std::int64_t totalSeconds) {
        TimeSpan span;
        span.totalSeconds = totalSeconds;
        span.days = totalSeconds / 86400;
        span.hours = static_cast<std::int32_t>(totalSeconds / 3600 % 24);
        span.minutes = static_cast<std::int32_t>(totalSeconds / 60 % 60);
        span.seconds = static_cast<std::int32_t>(totalSeconds % 60);
        return span;
    }

    bool operator==(const TimeSpan&) const = default;
};
