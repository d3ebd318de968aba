#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/util/WallClockFixture.h"
#include "util/TimeUtility.h"

namespace {

constexpr std::uint32_t MARCH_5_2024_090807_UTC = 1709629687;
const std::vector<std::string> ZONES = {"Asia/Shanghai", "UTC", "America/New_York"};

class TimeUtilityTest : public WallClockFixture {};

TEST_F(TimeUtilityTest, CurrentTimestampIsWallClockSecondsInEveryZone) {
    engine::WallClock::SetSeconds(1700000000.25);
    for (const auto& zone : ZONES) {
        SCOPED_TRACE(zone);
        engine::WallClock::SetTimeZone(zone);
        EXPECT_DOUBLE_EQ(TimeUtility::GetCurrentTimestamp(), 1700000000.25);
        EXPECT_DOUBLE_EQ(TimeUtility::GetCurrentTimestampMS(), 1700000000250.0);
    }
}

TEST(TimeUtility, GetDaysTruncatesTowardZero) {
    const struct {
        std::int32_t seconds;
        std::int32_t days;
    } cases[] = {{0, 0},
                 {86399, 0},
                 {86400, 1},
                 {172799, 1},
                 {-86399, 0},
                 {-86400, -1},
                 {std::numeric_limits<std::int32_t>::max(), 24855},
                 {std::numeric_limits<std::int32_t>::min(), -24855}};
    for (const auto& c : cases) EXPECT_EQ(TimeUtility::GetDays(c.seconds), c.days) << c.seconds;
}

TEST(TimeUtility, GetTimeSpanComponentsCarryTheSign) {
    EXPECT_EQ(TimeUtility::GetTimeSpan(90061), (TimeSpan{90061, 1, 1, 1, 1}));
    EXPECT_EQ(TimeUtility::GetTimeSpan(-90), (TimeSpan{-90, 0, 0, -1, -30}));
    EXPECT_EQ(TimeUtility::GetTimeSpan(0), TimeSpan{});
}

TEST(TimeUtility, Second2FormatDMY) {
    const struct {
        std::int32_t seconds;
        const char* text;
    } cases[] = {{86399, ""},           {86400, "1天"},
                 {29 * 86400, "29天"},  {30 * 86400, "1月"},
                 {364 * 86400, "12月"}, {365 * 86400, "1年"},
                 {730 * 86400, "2年"},  {0, ""},
                 {-86400 * 400, ""},    {std::numeric_limits<std::int32_t>::max(), "68年"}};
    for (const auto& c : cases) EXPECT_EQ(TimeUtility::Second2FormatDMY(c.seconds), c.text) << c.seconds;
}

TEST_F(TimeUtilityTest, DifftimeTextsInEveryZone) {
    const struct {
        std::int64_t secondsAgo;
        const char* text;
    } cases[] = {
        {0, "刚刚"},
        {59 * 60, "刚刚"},
        {3600 - 1, "刚刚"},
        {3600, "1小时前"},
        {3 * 3600, "3小时前"},
        {86400 - 1, "23小时前"},
        {86400, "1天前"},
        {6 * 86400, "6天前"},
        {7 * 86400, "1周前"},
        {13 * 86400, "1周前"},
        {29 * 86400, "4周前"},
        {45 * 86400, "1月前"},
        {364 * 86400, "12月前"},
        {800 * 86400, "2年前"},
        {-3600, "刚刚"},  // the future
        {-400 * 86400, "刚刚"},
    };
    const std::int64_t now = MARCH_5_2024_090807_UTC;
    for (const auto& zone : ZONES) {
        for (const auto& culture : {"zh-CN", "en-US"}) {
            SetZoneAndCulture(zone, culture);
            engine::WallClock::SetSeconds(static_cast<double>(now) + 0.5);
            for (const auto& c : cases) {
                EXPECT_EQ(
                    TimeUtility::getDifftimeFromTimestamp(static_cast<std::uint32_t>(now - c.secondsAgo)),
                    c.text)
                    << zone << " " << culture << " " << c.secondsAgo << " seconds ago";
            }
        }
    }
}

TEST_F(TimeUtilityTest, DifftimeAcrossADaylightSavingChangeCountsRealHours) {
    // 2024-03-10 04:00 EDT; three hours earlier the clocks read 00:00 EST.
    SetZoneAndCulture("America/New_York", "en-US");
    SetUtcNow(2024, 3, 10, 8, 0, 0);
    EXPECT_EQ(TimeUtility::getDifftimeFromTimestamp(1710057600 - 3 * 3600), "3小时前");
}

TEST_F(TimeUtilityTest, TimestampsAbove31BitsAreMomentsBefore1970) {
    SetUtcNow(2024, 3, 5, 9, 8, 7);
    EXPECT_EQ(TimeUtility::getDifftimeFromTimestamp(4294967295u), "54年前");
    EXPECT_EQ(TimeUtility::GetDateTimeFromTime(4294967295u).ToString(), "1969-12-31 23:59:59");
    EXPECT_EQ(TimeUtility::GetYMDStringFromTime(2147483648u), "1901/12/13");
    EXPECT_EQ(TimeUtility::GetDateTimeFromTime(2147483648u).ToString(), "1901-12-13 20:45:52");
    EXPECT_EQ(TimeUtility::GetDateTimeFromTime(2147483647u).ToString(), "2038-01-19 03:14:07");
}

TEST_F(TimeUtilityTest, YmdAndDateTimeFromTimeAreUtcInEveryZone) {
    for (const auto& zone : ZONES) {
        SCOPED_TRACE(zone);
        SetZoneAndCulture(zone, "zh-CN");
        EXPECT_EQ(TimeUtility::GetYMDStringFromTime(0), "1970/1/1");
        EXPECT_EQ(TimeUtility::GetYMDStringFromTime(MARCH_5_2024_090807_UTC), "2024/3/5");
        const DateTime epoch = TimeUtility::GetDateTimeFromTime(0);
        EXPECT_EQ(epoch.ToString(), "1970-01-01 00:00:00");
        EXPECT_FALSE(epoch.isLocal);
        EXPECT_EQ(epoch.dayOfWeek, 4);  // a Thursday
        EXPECT_EQ(epoch.dayOfYear, 1);
        EXPECT_EQ(epoch.ticks, DateTime::EPOCH_TICKS);
        const DateTime march = TimeUtility::GetDateTimeFromTime(MARCH_5_2024_090807_UTC);
        EXPECT_EQ((std::vector<int>{march.year, march.month, march.day, march.hour, march.minute,
                                    march.second, march.dayOfWeek, march.dayOfYear}),
                  (std::vector<int>{2024, 3, 5, 9, 8, 7, 2, 65}));
    }
}

TEST_F(TimeUtilityTest, GetStringFromTimeUsesZoneAndCulture) {
    const struct {
        const char* zone;
        const char* culture;
        std::uint32_t time;
        const char* text;
    } cases[] = {
        {"UTC", "en-US", MARCH_5_2024_090807_UTC, "3/5/2024 9:08:07 AM"},
        {"America/New_York", "en-US", MARCH_5_2024_090807_UTC, "3/5/2024 4:08:07 AM"},
        {"Asia/Shanghai", "zh-CN", MARCH_5_2024_090807_UTC, "2024/3/5 17:08:07"},
        {"Asia/Shanghai", "en-US", MARCH_5_2024_090807_UTC, "3/5/2024 5:08:07 PM"},
        {"UTC", "zh-CN", 0, "1970/1/1 00:00:00"},
        {"America/New_York", "en-US", 0, "12/31/1969 7:00:00 PM"},
        {"Asia/Shanghai", "zh-CN", 0, "1970/1/1 08:00:00"},
        {"UTC", "de-DE", MARCH_5_2024_090807_UTC, "05.03.2024 09:08:07"},
        {"UTC", "en-US", 4294967295u, "12/31/1969 11:59:59 PM"},
    };
    for (const auto& c : cases) {
        SetZoneAndCulture(c.zone, c.culture);
        EXPECT_EQ(TimeUtility::GetStringFromTime(c.time), c.text)
            << c.zone << " " << c.culture << " " << c.time;
    }
}

TEST_F(TimeUtilityTest, GetDateTimeIsLocalTimeOfTheSeconds) {
    const struct {
        const char* zone;
        const char* text;
        const char* local;
    } cases[] = {
        {"Asia/Shanghai", "0", "1970-01-01 08:00:00"},
        {"UTC", "0", "1970-01-01 00:00:00"},
        {"America/New_York", "1709629687", "2024-03-05 04:08:07"},
        {"America/New_York", "1720170487", "2024-07-05 05:08:07"},  // summer time
        {"UTC", "-86400", "1969-12-31 00:00:00"},
        {"UTC", "+60", "1970-01-01 00:01:00"},
        {"UTC", "-0", "1970-01-01 00:00:00"},
        {"UTC", "253402300799", "9999-12-31 23:59:59"},
        {"UTC", "-62135596800", "0001-01-01 00:00:00"},
    };
    for (const auto& c : cases) {
        engine::WallClock::SetTimeZone(c.zone);
        const DateTime value = TimeUtility::GetDateTime(c.text);
        EXPECT_EQ(value.ToString(), c.local) << c.zone << " " << c.text;
        EXPECT_TRUE(value.isLocal);
    }
}

TEST_F(TimeUtilityTest, GetDateTimeRejectsTextThatIsNotWholeSeconds) {
    engine::WallClock::SetTimeZone("UTC");
    for (const std::string& text :
         std::vector<std::string>{"", "-", "+", "1.5", "1e5", "abc", " 5", "5 ", "0x10", "--1", "\xff\xfe",
                                  "922337203686", "-922337203686", std::string(100000, '9')}) {
        EXPECT_THROW(TimeUtility::GetDateTime(text), std::invalid_argument) << text.substr(0, 20);
    }
}

TEST_F(TimeUtilityTest, GetDateTimeOutsideTheCalendarIsOutOfRange) {
    const struct {
        const char* zone;
        const char* text;
    } cases[] = {
        {"UTC", "922337203685"},
        {"UTC", "-922337203685"},
        {"UTC", "-62135596801"},            // one second before year 1
        {"Asia/Shanghai", "253402300799"},  // the last second of year 9999 in UTC is year 10000 here
    };
    for (const auto& c : cases) {
        engine::WallClock::SetTimeZone(c.zone);
        EXPECT_THROW(TimeUtility::GetDateTime(c.text), std::out_of_range) << c.zone << " " << c.text;
    }
}

TEST_F(TimeUtilityTest, GetTimeFromStringCountsFromEightHoursBeforeTheEpoch) {
    const struct {
        const char* text;
        std::uint32_t seconds;
    } cases[] = {
        {"1970-01-01 00:00:00", 28800},
        {"1970-01-01", 28800},
        {"1970/1/1", 28800},
        {"1969-12-31 16:00:00", 0},
        {"1969-12-31 15:59:59", 4294967295u},  // -1 as its 32-bit pattern
        {"1969-12-31 15:59:59.5", 0},          // -0.5 cut toward zero
        {"1970-01-01 00:00:00.999", 28800},
        {"2024-03-05 09:08:07", MARCH_5_2024_090807_UTC + 28800},
        {"2024/3/5 9:08:07", MARCH_5_2024_090807_UTC + 28800},
        {"2024-03-05T09:08:07", MARCH_5_2024_090807_UTC + 28800},
        {"2024-03-05 09:08", MARCH_5_2024_090807_UTC + 28800 - 7},
        {"  2024-03-05 09:08:07\n", MARCH_5_2024_090807_UTC + 28800},
        {"2024-02-29", 1709164800 + 28800},
        {"1901-12-13 12:45:52", 2147483648u},  // the smallest signed 32-bit result
        {"2106-02-06 22:28:15", 4294967295u},  // the largest unsigned 32-bit result
    };
    for (const auto& zone : ZONES) {
        SetZoneAndCulture(zone, "zh-CN");
        for (const auto& c : cases)
            EXPECT_EQ(TimeUtility::GetTimeFromString(c.text), c.seconds) << zone << " " << c.text;
    }
}

TEST_F(TimeUtilityTest, GetTimeFromStringReadsTheCultureFormat) {
    const struct {
        const char* culture;
        const char* text;
    } cases[] = {
        {"en-US", "3/5/2024 9:08:07 AM"}, {"en-US", "3/5/2024"},
        {"zh-CN", "2024/3/5 09:08:07"},   {"de-DE", "05.03.2024 09:08:07"},
        {"en-GB", "05/03/2024 09:08:07"},
    };
    for (const auto& c : cases) {
        SetZoneAndCulture("UTC", c.culture);
        const std::uint32_t expected = std::string(c.text).find(':') == std::string::npos
                                           ? 1709596800 + 28800
                                           : MARCH_5_2024_090807_UTC + 28800;
        EXPECT_EQ(TimeUtility::GetTimeFromString(c.text), expected) << c.culture << " " << c.text;
    }
}

TEST_F(TimeUtilityTest, GetStringFromTimeReadsBackInEveryCulture) {
    for (const auto& culture : {"en-US", "zh-CN", "de-DE", "ja-JP", "fr-FR"}) {
        for (const auto& zone : ZONES) {
            SetZoneAndCulture(zone, culture);
            for (const std::uint32_t time : {0u, MARCH_5_2024_090807_UTC, 1720170487u, 2147483647u}) {
                const std::string text = TimeUtility::GetStringFromTime(time);
                // The text is local wall time; reading it back gives the wall time's seconds plus 28800.
                const DateTime local = TimeUtility::GetDateTime(std::to_string(time));
                const auto expected = static_cast<std::uint32_t>(
                    (local.ticks - DateTime::EPOCH_TICKS) / DateTime::TICKS_PER_SECOND + 28800);
                EXPECT_EQ(TimeUtility::GetTimeFromString(text), expected)
                    << culture << " " << zone << " " << text;
            }
        }
    }
}

TEST_F(TimeUtilityTest, GetTimeFromStringRejectsOtherTexts) {
    SetZoneAndCulture("UTC", "en-US");
    const std::vector<std::string> texts = {
        "",
        "   ",
        "abc",
        "20240305",
        "2024-13-01",
        "2024-00-10",
        "2024-02-30",
        "2023-02-29",
        "2024-03-05 24:00:00",
        "2024-03-05 09:60:00",
        "2024-03-05 09:08:60",
        "2024-03-05 09:08:07 junk",
        "2024-03/05",
        "2024-03-05 09",
        "2024-03-05 09:08:07.",
        "13/45/2024 9:08:07 AM",
        "\xff\xfe\xfd",
        "2024-03-05\xff",
        std::string(1 << 20, '9'),
    };
    for (const auto& text : texts) {
        EXPECT_THROW(TimeUtility::GetTimeFromString(text), std::invalid_argument) << text.substr(0, 30);
    }
    for (const char* text : {"1901-12-13 12:45:51", "2106-02-06 22:28:16", "9999-12-31", "0001-01-01"}) {
        EXPECT_THROW(TimeUtility::GetTimeFromString(text), std::out_of_range) << text;
    }
}

TEST_F(TimeUtilityTest, CurrentLocalDateTexts) {
    const struct {
        const char* zone;
        int year, month, day, hour, minute, second;  // UTC
        const char* ymdhms;
        const char* hoursMins;
        int dayOfYear;
    } cases[] = {
        {"Asia/Shanghai", 2024, 5, 3, 1, 8, 7, "202453987", "09:08", 124},
        {"UTC", 2024, 5, 3, 9, 8, 7, "202453987", "09:08", 124},
        {"America/New_York", 2024, 5, 3, 13, 8, 7, "202453987", "09:08", 124},
        {"Asia/Shanghai", 2024, 12, 31, 20, 0, 0, "202511400", "04:00", 1},
        {"America/New_York", 2024, 12, 31, 20, 0, 0, "202412311500", "15:00", 366},
        {"UTC", 2023, 12, 31, 23, 59, 59, "20231231235959", "23:59", 365},
    };
    for (const auto& c : cases) {
        SetZoneAndCulture(c.zone, "zh-CN");
        SetUtcNow(c.year, static_cast<unsigned>(c.month), static_cast<unsigned>(c.day), c.hour, c.minute,
                  c.second);
        EXPECT_EQ(TimeUtility::GetDateYMDHMS(), c.ymdhms) << c.zone;
        EXPECT_EQ(TimeUtility::GetHoursMinsTime(), c.hoursMins) << c.zone;
        EXPECT_EQ(TimeUtility::GetCurrentDayOfYear(), c.dayOfYear) << c.zone;
    }
}

TEST(TimeUtility, DayOfYearAddsWholeMonthsBeforeTheDate) {
    const struct {
        int year, month, day, result;
    } cases[] = {
        {2024, 2, 1, 61},    {2023, 0, 5, 5},  {1900, 2, 1, 60},   {2000, 2, 1, 61}, {2023, 11, 31, 365},
        {2024, 11, 31, 366}, {2023, -3, 9, 9}, {2024, 12, 0, 366}, {2023, 1, 0, 31},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeUtility::DayOfYear(c.year, c.month, c.day), c.result)
            << c.year << "/" << c.month << "/" << c.day;
    }
    EXPECT_THROW(TimeUtility::DayOfYear(2024, 13, 1), std::out_of_range);
}

TEST(TimeUtility, DurationTexts) {
    const struct {
        std::int32_t seconds;
        const char* std;
        const char* number;
    } cases[] = {
        {0, "00分钟00秒", "00:00"},
        {59, "00分钟59秒", "00:59"},
        {65, "01分钟05秒", "01:05"},
        {3600, "01小时00分钟00秒", "01:00:00"},
        {3725, "01小时02分钟05秒", "01:02:05"},
        {86399, "23小时59分钟59秒", "23:59:59"},
        {86400, "00分钟00秒", "00:00"},
        {90061, "01小时01分钟01秒", "01:01:01"},
        {-59, "-00分钟59秒", "-00:59"},
        {-3725, "-01小时02分钟05秒", "-01:02:05"},
        {std::numeric_limits<std::int32_t>::min(), "-03小时14分钟08秒", "-03:14:08"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(TimeUtility::STD(c.seconds), c.std) << c.seconds;
        EXPECT_EQ(TimeUtility::STD_Number(c.seconds), c.number) << c.seconds;
    }
}

}  // namespace
