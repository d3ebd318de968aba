#pragma once
// The host's clock and the time texts of the game's screens. Timestamps are whole seconds since
// 1970-01-01 00:00:00 UTC; "now" is engine::WallClock, the local zone WallClock::TimeZone() and the
// culture WallClock::Culture(). Stateless apart from the wall clock; callable from any thread.
//
// Timestamps given as unsigned 32-bit numbers are turned into seconds through a signed 32-bit value, so
// those above 2147483647 stand for moments before 1970.

#include <cstdint>
#include <string>

#include "util/DateTime.h"
#include "util/TimeSpan.h"

class TimeUtility {
public:
    TimeUtility() = delete;

    // Seconds (or milliseconds) since the epoch, with the fraction.
    static double GetCurrentTimestamp();
    static double GetCurrentTimestampMS();

    // Whole days of a duration, truncated toward zero.
    static std::int32_t GetDays(std::int32_t second);
    static TimeSpan GetTimeSpan(std::int32_t second);
    // "N年", "N月" or "N天" for a duration of a day or more, else the empty text.
    static std::string Second2FormatDMY(std::int32_t second);
    // How long ago a moment was: "N年前" … "N小时前", or "刚刚" for under an hour and for the future.
    static std::string getDifftimeFromTimestamp(std::uint32_t time);

    // The local date and time in the culture's general format (short date, long time).
    static std::string GetStringFromTime(std::uint32_t time);
    // The UTC date as "year/month/day" without leading zeros.
    static std::string GetYMDStringFromTime(std::uint32_t time);
    // The UTC calendar value of a timestamp.
    static DateTime GetDateTimeFromTime(std::uint32_t time);
    // The local date and time of a timestamp given as decimal text (optional sign, digits only).
    // Throws std::invalid_argument for other text or a count of 100-nanosecond units beyond 64 bits, and
    // std::out_of_range for a moment outside years 1 to 9999.
    static DateTime GetDateTime(const std::string& timeStamp);
    // The seconds from 1969-12-31 16:00:00 to a date and time text without zone, fraction cut off;
    // negative results come back as their 32-bit two's-complement pattern. Accepts "yyyy-MM-dd HH:mm:ss"
    // (also with "T", without seconds, with a fraction), "yyyy/M/d H:mm:ss", either date alone, and the
    // culture's general format and short date. Throws std::invalid_argument for any other text and
    // std::out_of_range for a result outside the 32-bit range.
    static std::uint32_t GetTimeFromString(const std::string& time);

    // Now as year, month, day, hour, minute, second without separators or padding (202453987).
    static std::string GetDateYMDHMS();
    // Now as "HH:mm".
    static std::string GetHoursMinsTime();
    // Day of the year of today's local date, 1 to 366.
    static std::int32_t GetCurrentDayOfYear();
    // `day` plus the lengths of the first `month` months of `year`; `month` 0 or below gives `day`.
    // Throws std::out_of_range for `month` above 12.
    static std::int32_t DayOfYear(std::int32_t year, std::int32_t month, std::int32_t day);

    // "HH小时MM分钟SS秒", or "MM分钟SS秒" when the hour component (whole days dropped) is 0. A negative
    // duration gets "-" in front of the text of its magnitude.
    static std::string STD(std::int32_t seconds);
    // The same with colons: "HH:MM:SS" or "MM:SS".
    static std::string STD_Number(std::int32_t seconds);
};
