#include "util/TimeUtility.h"

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include "engine/core/WallClock.h"
#include "util/detail/IcuSupport.h"
#include "engine/core/AsciiText.h"

namespace {

using detail::CultureLocale;
using detail::LocalZone;
using detail::ToUtf8;

constexpr std::int64_t TICKS_PER_MILLI = 10'000;
// GetTimeFromString counts from 1969-12-31 16:00:00, 28800 seconds before the epoch.
constexpr std::int64_t STRING_TIME_BASE_OFFSET = 28'800;
constexpr std::size_t MAX_DATE_TEXT = 256;

// Timestamps arrive as unsigned 32-bit numbers and become seconds through a signed 32-bit value.
std::int64_t SecondsOf(std::uint32_t time) { return static_cast<std::int32_t>(time); }

// The zone's offset from UTC at a moment, in 100-nanosecond units.
std::int64_t OffsetTicks(const icu::TimeZone& zone, std::int64_t epochTicks) {
    std::int32_t raw = 0;
    std::int32_t dst = 0;
    UErrorCode status = U_ZERO_ERROR;
    zone.getOffset(static_cast<UDate>(epochTicks) / TICKS_PER_MILLI, false, raw, dst, status);
    return U_FAILURE(status) ? 0 : (static_cast<std::int64_t>(raw) + dst) * TICKS_PER_MILLI;
}

// The local wall-clock value of a moment given in 100-nanosecond units since the epoch.
DateTime LocalDateTime(std::int64_t epochTicks) {
    // Two days of slack cover every zone offset; beyond them the value is out of range anyway.
    constexpr std::int64_t slack = 2 * DateTime::TICKS_PER_DAY;
    if (epochTicks < -DateTime::EPOCH_TICKS - slack ||
        epochTicks > DateTime::MAX_TICKS - DateTime::EPOCH_TICKS + slack) {
        throw std::out_of_range("date and time outside years 1 to 9999");
    }
    const auto zone = LocalZone();
    return DateTime::FromTicks(DateTime::EPOCH_TICKS + epochTicks + OffsetTicks(*zone, epochTicks), true);
}

std::int64_t NowEpochTicks() {
    using Ticks = std::chrono::duration<std::int64_t, std::ratio<1, 10'000'000>>;
    return std::chrono::floor<Ticks>(engine::WallClock::Now().time_since_epoch()).count();
}

DateTime LocalNow() { return LocalDateTime(NowEpochTicks()); }

icu::UnicodeString PatternOf(const icu::DateFormat* format) {
    icu::UnicodeString pattern;
    if (const auto* simple = dynamic_cast<const icu::SimpleDateFormat*>(format)) simple->toPattern(pattern);
    return pattern;
}

// Plain spaces in place of the no-break spaces that newer locale data puts before "AM"/"PM" and
// between fields, so that texts read and compare like typed ones.
icu::UnicodeString PlainSpaces(icu::UnicodeString pattern) {
    pattern.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x202F)), icu::UnicodeString(u' '));
    pattern.findAndReplace(icu::UnicodeString(static_cast<UChar>(0x00A0)), icu::UnicodeString(u' '));
    return pattern;
}

// A two-letter year field ("yy") becomes the full year ("y"); quoted literal text is left alone.
icu::UnicodeString FullYear(const icu::UnicodeString& pattern) {
    icu::UnicodeString out;
    bool quoted = false;
    for (int32_t i = 0; i < pattern.length();) {
        const UChar c = pattern.charAt(i);
        if (c == u'\'') {
            quoted = !quoted;
            out.append(c);
            ++i;
            continue;
        }
        if (!quoted && c == u'y') {
            int32_t run = 0;
            while (i + run < pattern.length() && pattern.charAt(i + run) == u'y') ++run;
            out.append(icu::UnicodeString(u'y'));
            if (run != 2) {
                for (int32_t k = 1; k < run; ++k) out.append(u'y');
            }
            i += run;
            continue;
        }
        out.append(c);
        ++i;
    }
    return out;
}

struct CulturePatterns {
    icu::UnicodeString general;  // short date with the full year, a space, long time
    std::vector<icu::UnicodeString> accepted;
};

CulturePatterns PatternsFor(const icu::Locale& locale) {
    std::unique_ptr<icu::DateFormat> date(
        icu::DateFormat::createDateInstance(icu::DateFormat::kShort, locale));
    std::unique_ptr<icu::DateFormat> time(
        icu::DateFormat::createTimeInstance(icu::DateFormat::kMedium, locale));
    std::unique_ptr<icu::DateFormat> both(
        icu::DateFormat::createDateTimeInstance(icu::DateFormat::kShort, icu::DateFormat::kMedium, locale));
    const icu::UnicodeString shortDate = PlainSpaces(PatternOf(date.get()));
    const icu::UnicodeString longTime = PlainSpaces(PatternOf(time.get()));
    CulturePatterns patterns;
    patterns.general = FullYear(shortDate) + u" " + longTime;
    patterns.accepted = {patterns.general, shortDate + u" " + longTime, PlainSpaces(PatternOf(both.get())),
                         FullYear(shortDate), shortDate};
    return patterns;
}

// Civil seconds since 1970-01-01 00:00:00 of a validated date and time.
std::optional<std::int64_t> CivilSeconds(int year, int month, int day, int hour, int minute, int second) {
    using namespace std::chrono;
    if (year < 1 || year > 9999 || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 ||
        second > 59) {
        return std::nullopt;
    }
    const year_month_day ymd{std::chrono::year(year), std::chrono::month(static_cast<unsigned>(month)),
                             std::chrono::day(static_cast<unsigned>(day))};
    if (month < 1 || day < 1 || !ymd.ok()) return std::nullopt;
    return static_cast<std::int64_t>(sys_days(ymd).time_since_epoch().count()) * 86400 + hour * 3600 +
           minute * 60 + second;
}

struct WallTime {
    std::int64_t civilSeconds = 0;
    bool hasFraction = false;  // a non-zero part below one second
};

class NumericReader {
public:
    explicit NumericReader(std::string_view text) : _text(text) {}

    bool AtEnd() const { return _pos == _text.size(); }
    bool Take(char c) {
        if (_pos < _text.size() && _text[_pos] == c) {
            ++_pos;
            return true;
        }
        return false;
    }
    std::optional<char> TakeOneOf(std::string_view chars) {
        if (_pos < _text.size() && chars.find(_text[_pos]) != std::string_view::npos) return _text[_pos++];
        return std::nullopt;
    }
    std::optional<int> Digits(std::size_t minCount, std::size_t maxCount) {
        std::size_t count = 0;
        int value = 0;
        while (_pos + count < _text.size() && count < maxCount && IsDigit(_text[_pos + count])) {
            value = value * 10 + (_text[_pos + count] - '0');
            ++count;
        }
        if (count < minCount) return std::nullopt;
        _pos += count;
        return value;
    }
    // Any number of digits; reports whether one of them is not 0.
    std::optional<bool> Fraction() {
        std::size_t count = 0;
        bool nonZero = false;
        while (_pos < _text.size() && IsDigit(_text[_pos])) {
            nonZero = nonZero || _text[_pos] != '0';
            ++_pos;
            ++count;
        }
        if (count == 0) return std::nullopt;
        return nonZero;
    }

private:
    static bool IsDigit(char c) { return c >= '0' && c <= '9'; }

    std::string_view _text;
    std::size_t _pos = 0;
};

// "yyyy-M-d" or "yyyy/M/d", optionally followed by " H:mm", " H:mm:ss" or " H:mm:ss.fff" (a "T" may
// stand for the space).
std::optional<WallTime> ParseNumeric(std::string_view text) {
    NumericReader reader(text);
    const auto year = reader.Digits(4, 4);
    if (!year) return std::nullopt;
    const auto separator = reader.TakeOneOf("-/");
    if (!separator) return std::nullopt;
    const auto month = reader.Digits(1, 2);
    if (!month || !reader.Take(*separator)) return std::nullopt;
    const auto day = reader.Digits(1, 2);
    if (!day) return std::nullopt;
    int hour = 0;
    int minute = 0;
    int second = 0;
    bool hasFraction = false;
    if (!reader.AtEnd()) {
        if (reader.Take('T')) {
        } else if (reader.Take(' ')) {
            while (reader.Take(' ')) {
            }
        } else {
            return std::nullopt;
        }
        const auto h = reader.Digits(1, 2);
        if (!h || !reader.Take(':')) return std::nullopt;
        const auto m = reader.Digits(1, 2);
        if (!m) return std::nullopt;
        hour = *h;
        minute = *m;
        if (reader.Take(':')) {
            const auto s = reader.Digits(1, 2);
            if (!s) return std::nullopt;
            second = *s;
            if (reader.Take('.')) {
                const auto fraction = reader.Fraction();
                if (!fraction) return std::nullopt;
                hasFraction = *fraction;
            }
        }
        if (!reader.AtEnd()) return std::nullopt;
    }
    const auto civil = CivilSeconds(*year, *month, *day, hour, minute, second);
    if (!civil) return std::nullopt;
    return WallTime{*civil, hasFraction};
}

// The culture's own date and time texts, read as wall-clock values without any zone.
std::optional<WallTime> ParseCulture(const std::string& text) {
    const icu::Locale locale = CultureLocale();
    const icu::UnicodeString input = PlainSpaces(icu::UnicodeString::fromUTF8(text));
    for (const auto& pattern : PatternsFor(locale).accepted) {
        if (pattern.isEmpty()) continue;
        UErrorCode status = U_ZERO_ERROR;
        icu::SimpleDateFormat format(pattern, locale, status);
        if (U_FAILURE(status)) continue;
        format.setLenient(false);
        format.setTimeZone(*icu::TimeZone::getGMT());
        icu::ParsePosition position(0);
        const UDate millis = format.parse(input, position);
        if (position.getErrorIndex() >= 0 || position.getIndex() != input.length()) continue;
        const double seconds = std::floor(millis / 1000.0);
        if (!(std::fabs(seconds) < 1e15)) continue;
        return WallTime{static_cast<std::int64_t>(seconds), millis != seconds * 1000.0};
    }
    return std::nullopt;
}

std::string Quoted(const std::string& text) {
    constexpr std::size_t limit = 80;
    return "\"" + (text.size() > limit ? text.substr(0, limit) + "..." : text) + "\"";
}

struct ClockParts {
    std::int64_t hours;  // whole days dropped
    std::int64_t minutes;
    std::int64_t seconds;
};

ClockParts ClockPartsOf(std::int64_t magnitude) {
    return {magnitude / 3600 % 24, magnitude / 60 % 60, magnitude % 60};
}

}  // namespace

double TimeUtility::GetCurrentTimestamp() {
    return std::chrono::duration<double>(engine::WallClock::Now().time_since_epoch()).count();
}

double TimeUtility::GetCurrentTimestampMS() {
    return std::chrono::duration<double, std::milli>(engine::WallClock::Now().time_since_epoch()).count();
}

std::int32_t TimeUtility::GetDays(std::int32_t second) { return second / 86400; }

TimeSpan TimeUtility::GetTimeSpan(std::int32_t second) { return TimeSpan::FromSeconds(second); }

std::string TimeUtility::Second2FormatDMY(std::int32_t second) {
    const std::int32_t days = GetDays(second);
    if (days < 1) return {};
    if (days >= 365) return std::to_string(days / 365) + "年";
    if (days >= 30) return std::to_string(days / 30) + "月";
    return std::to_string(days) + "天";
}

std::string TimeUtility::getDifftimeFromTimestamp(std::uint32_t time) {
    // The difference of the two moments themselves, so a daylight-saving change in between does not
    // add or remove an hour.
    const std::int64_t diffTicks = NowEpochTicks() - SecondsOf(time) * DateTime::TICKS_PER_SECOND;
    const std::int64_t days = diffTicks / DateTime::TICKS_PER_DAY;
    const std::int64_t hours = diffTicks / (3600 * DateTime::TICKS_PER_SECOND) % 24;
    if (days >= 365) return std::to_string(days / 365) + "年前";
    if (days >= 30) return std::to_string(days / 30) + "月前";
    if (days >= 7) return std::to_string(days / 7) + "周前";
    if (days >= 1) return std::to_string(days) + "天前";
    if (hours >= 1) return std::to_string(hours) + "小时前";
    return "刚刚";
}

std::string TimeUtility::GetStringFromTime(std::uint32_t time) {
    const icu::Locale locale = CultureLocale();
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(PatternsFor(locale).general, locale, status);
    if (U_FAILURE(status)) {
        throw std::runtime_error(std::string("date format of the culture unavailable: ") +
                                 u_errorName(status));
    }
    format.adoptTimeZone(LocalZone().release());
    icu::UnicodeString text;
    format.format(static_cast<UDate>(SecondsOf(time)) * 1000.0, text);
    return ToUtf8(PlainSpaces(text));
}

std::string TimeUtility::GetYMDStringFromTime(std::uint32_t time) {
    const DateTime value = GetDateTimeFromTime(time);
    return std::to_string(value.year) + "/" + std::to_string(value.month) + "/" + std::to_string(value.day);
}

DateTime TimeUtility::GetDateTimeFromTime(std::uint32_t time) {
    return DateTime::FromTicks(DateTime::EPOCH_TICKS + SecondsOf(time) * DateTime::TICKS_PER_SECOND, false);
}

DateTime TimeUtility::GetDateTime(const std::string& timeStamp) {
    // The text is a count of seconds; seven more zeros make it a count of 100-nanosecond units, which
    // must fit a signed 64-bit number.
    std::string_view digits = timeStamp;
    if (!digits.empty() && (digits.front() == '+' || digits.front() == '-')) digits.remove_prefix(1);
    const bool numeric = !digits.empty() && digits.find_first_not_of("0123456789") == std::string_view::npos;
    if (!numeric) throw std::invalid_argument("GetDateTime: not a whole number: " + Quoted(timeStamp));
    const std::string ticksText = (timeStamp.front() == '+' ? timeStamp.substr(1) : timeStamp) + "0000000";
    std::int64_t ticks = 0;
    const auto result = std::from_chars(ticksText.data(), ticksText.data() + ticksText.size(), ticks);
    if (result.ec == std::errc::result_out_of_range) {
        throw std::invalid_argument("GetDateTime: value too large: " + Quoted(timeStamp));
    }
    if (result.ec != std::errc() || result.ptr != ticksText.data() + ticksText.size()) {
        throw std::invalid_argument("GetDateTime: not a whole number: " + Quoted(timeStamp));
    }
    return LocalDateTime(ticks);
}

std::uint32_t TimeUtility::GetTimeFromString(const std::string& time) {
    const std::string text(engine::TrimAscii(time));
    std::optional<WallTime> wall = ParseNumeric(text);
    // No date text is long; the locale parser is slow on long inputs, so they are refused unread.
    if (!wall && !text.empty() && text.size() <= MAX_DATE_TEXT) wall = ParseCulture(text);
    if (!wall) throw std::invalid_argument("GetTimeFromString: not a date and time: " + Quoted(time));
    std::int64_t seconds = wall->civilSeconds + STRING_TIME_BASE_OFFSET;
    // The fraction is cut off toward zero.
    if (seconds < 0 && wall->hasFraction) seconds += 1;
    if (seconds < std::numeric_limits<std::int32_t>::min() ||
        seconds > std::numeric_limits<std::uint32_t>::max()) {
        throw std::out_of_range("GetTimeFromString: outside the 32-bit range: " + Quoted(time));
    }
    return static_cast<std::uint32_t>(seconds);
}

std::string TimeUtility::GetDateYMDHMS() {
    const DateTime now = LocalNow();
    return std::to_string(now.year) + std::to_string(now.month) + std::to_string(now.day) +
           std::to_string(now.hour) + std::to_string(now.minute) + std::to_string(now.second);
}

std::string TimeUtility::GetHoursMinsTime() {
    const DateTime now = LocalNow();
    return engine::TwoDigits(now.hour) + ":" + engine::TwoDigits(now.minute);
}

std::int32_t TimeUtility::GetCurrentDayOfYear() { return LocalNow().dayOfYear; }

std::int32_t TimeUtility::DayOfYear(std::int32_t year, std::int32_t month, std::int32_t day) {
    static constexpr std::array<int, 12> common = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    static constexpr std::array<int, 12> leap = {31, 29, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month > 12) throw std::out_of_range("DayOfYear: month " + std::to_string(month) + " is above 12");
    const bool isLeap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    const auto& lengths = isLeap ? leap : common;
    std::int64_t total = day;
    for (std::int32_t i = 0; i < month; ++i) total += lengths[static_cast<std::size_t>(i)];
    return static_cast<std::int32_t>(total);
}

std::string TimeUtility::STD(std::int32_t seconds) {
    const std::int64_t magnitude = seconds < 0 ? -static_cast<std::int64_t>(seconds) : seconds;
    const ClockParts parts = ClockPartsOf(magnitude);
    std::string text = seconds < 0 ? "-" : "";
    if (parts.hours != 0) text += engine::TwoDigits(parts.hours) + "小时";
    return text + engine::TwoDigits(parts.minutes) + "分钟" + engine::TwoDigits(parts.seconds) + "秒";
}

std::string TimeUtility::STD_Number(std::int32_t seconds) {
    const std::int64_t magnitude = seconds < 0 ? -static_cast<std::int64_t>(seconds) : seconds;
    const ClockParts parts = ClockPartsOf(magnitude);
    std::string text = seconds < 0 ? "-" : "";
    if (parts.hours != 0) text += engine::TwoDigits(parts.hours) + ":";
    return text + engine::TwoDigits(parts.minutes) + ":" + engine::TwoDigits(parts.seconds);
}
