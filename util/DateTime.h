#pragma once
// A calendar date and time of day in the proleptic Gregorian calendar, years 1 to 9999, as TimeUtility
// returns it: either UTC calendar values or local wall-clock values (isLocal). The fields are plain
// numbers so that scripts read them directly; ticks counts 100-nanosecond units since
// 0001-01-01 00:00:00 of the same clock and orders values.

#include <cstdint>
#include <string>

struct DateTime {
    static constexpr std::int64_t TICKS_PER_SECOND = 10'000'000;
    static constexpr std::int64_t TICKS_PER_DAY = 86'400 * TICKS_PER_SECOND;
    // Ticks of 1970-01-01 00:00:00.
    static constexpr std::int64_t EPOCH_TICKS = 719'162 * TICKS_PER_DAY;
    // Ticks of 9999-12-31 23:59:59.9999999.
    static constexpr std::int64_t MAX_TICKS = 3'652'059 * TICKS_PER_DAY - 1;

    std::int32_t year = 1;
    std::int32_t month = 1;   // 1 to 12
    std::int32_t day = 1;     // 1 to 31
    std::int32_t hour = 0;    // 0 to 23
    std::int32_t minute = 0;  // 0 to 59
    std::int32_t second = 0;  // 0 to 59
    std::int32_t millisecond = 0;
    std::int32_t dayOfWeek = 1;  // 0 Sunday to 6 Saturday
    std::int32_t dayOfYear = 1;  // 1 to 366
    std::int64_t ticks = 0;
    bool isLocal = false;

    // Throws std::out_of_range outside 0 to MAX_TICKS.
    static DateTime FromTicks(std::int64_t ticks, bool isLocal);

    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const;

    bool operator==(const DateTime&) const = default;
};
