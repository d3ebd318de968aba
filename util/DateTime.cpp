#include "util/DateTime.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

DateTime DateTime::FromTicks(std::int64_t ticks, bool isLocal) {
    using namespace std::chrono;
    if (ticks < 0 || ticks > MAX_TICKS) throw std::out_of_range("date and time outside years 1 to 9999");
    const std::int64_t days = ticks / TICKS_PER_DAY;
    const std::int64_t inDay = ticks % TICKS_PER_DAY;
    const sys_days date = sys_days(year_month_day(std::chrono::year(1), January, std::chrono::day(1))) +
                          std::chrono::days(days);
    const year_month_day ymd(date);
    DateTime value;
    value.year = static_cast<int>(ymd.year());
    value.month = static_cast<int>(static_cast<unsigned>(ymd.month()));
    value.day = static_cast<int>(static_cast<unsigned>(ymd.day()));
    const std::int64_t secondsInDay = inDay / TICKS_PER_SECOND;
    value.hour = static_cast<int>(secondsInDay / 3600);
    value.minute = static_cast<int>(secondsInDay / 60 % 60);
    value.second = static_cast<int>(secondsInDay % 60);
    value.millisecond = static_cast<int>(inDay % TICKS_PER_SECOND / 10'000);
    value.dayOfWeek = static_cast<int>(weekday(date).c_encoding());
    value.dayOfYear =
        static_cast<int>(
            (date - sys_days(year_month_day(ymd.year(), January, std::chrono::day(1)))).count()) +
        1;
    value.ticks = ticks;
    value.isLocal = isLocal;
    return value;
}

std::string DateTime::ToString() const {
    char buffer[48];
    std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02d %02d:%02d:%02d", year, month, day, hour, minute,
                  second);
    return buffer;
}
