// TimeUtility: the clock and the time texts the scripts show.

#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "util/TimeUtility.h"

namespace Thistlecombe {

namespace {

void Bind(lua::Binder& b) {
    b.Class<TimeUtility>("TimeUtility")
        .StaticMethod("GetCurrentTimestamp", &TimeUtility::GetCurrentTimestamp)
        .Doc("Seconds since 1970-01-01 UTC, with the fraction; the clock the host's timeouts use too.")
        .StaticMethod("GetCurrentTimestampMS", &TimeUtility::GetCurrentTimestampMS)
        .Doc("Milliseconds since 1970-01-01 UTC, with the fraction.")
        .StaticMethod("GetDays", &TimeUtility::GetDays, {"second"})
        .Doc("Whole days in a number of seconds, truncated toward zero.")
        .StaticMethod("GetTimeSpan", &TimeUtility::GetTimeSpan, {"second"})
        .Doc("A duration of that many seconds, with its components.")
        .StaticMethod("Second2FormatDMY", &TimeUtility::Second2FormatDMY, {"second"})
        .Doc("A duration as a count and a unit: years (\"年\") from 365 days, months (\"月\") from 30, else days "
             "(\"天\"); empty under one day.")
        .StaticMethod("getDifftimeFromTimestamp", &TimeUtility::getDifftimeFromTimestamp, {"time"})
        .Doc("How long ago a moment was: \"N年前\", \"N月前\", \"N周前\", \"N天前\", \"N小时前\", or \"刚刚\" under an hour or "
             "in the future.",
             {{"time", "Unix timestamp in seconds"}})
        .StaticMethod("GetStringFromTime", &TimeUtility::GetStringFromTime, {"time"})
        .Doc("A timestamp as local date and time text in the device's short date and long time format.",
             {{"time", "Unix timestamp in seconds"}})
        .StaticMethod("GetYMDStringFromTime", &TimeUtility::GetYMDStringFromTime, {"time"})
        .Doc("A timestamp's UTC date as \"year/month/day\" without leading zeros (\"2024/3/5\").",
             {{"time", "Unix timestamp in seconds"}})
        .StaticMethod("GetDateTimeFromTime", &TimeUtility::GetDateTimeFromTime, {"time"})
        .Doc("A timestamp's UTC calendar date and time, without zone conversion.",
             {{"time", "Unix timestamp in seconds"}})
        .StaticMethod("GetDateTime", &TimeUtility::GetDateTime, {"timeStamp"})
        .Doc("The local date and time of a timestamp given as decimal text; raises an error for text that is not a "
             "whole number.",
             {{"timeStamp", "Unix timestamp in seconds, as decimal text"}})
        .StaticMethod("GetTimeFromString", &TimeUtility::GetTimeFromString, {"time"})
        .Doc("Seconds from 1969-12-31 16:00:00 to a date and time text (\"yyyy-MM-dd HH:mm:ss\"): the timestamp "
             "plus 28800; raises an error for text that is not a date.",
             {{"time", "date and time text, without zone"}})
        .StaticMethod("GetDateYMDHMS", &TimeUtility::GetDateYMDHMS)
        .Doc("The current local date and time as its numbers run together without zeros or separators (3 May 2024 "
             "09:08:07 gives \"202453987\").")
        .StaticMethod("GetHoursMinsTime", &TimeUtility::GetHoursMinsTime)
        .Doc("The current local time as \"HH:mm\".")
        .StaticMethod("GetCurrentDayOfYear", &TimeUtility::GetCurrentDayOfYear)
        .Doc("Today's local day of the year, 1 to 366.")
        .StaticMethod("DayOfYear", &TimeUtility::DayOfYear, {"year", "month", "day"})
        .Doc("`day` plus the lengths of the first `month` months of `year`; raises an error for a month above 12.",
             {{"month", "whole months before the date: 0 for a day in January"}})
        .StaticMethod("STD", &TimeUtility::STD, {"seconds"})
        .Doc("A duration as \"HH小时MM分钟SS秒\", or \"MM分钟SS秒\" under an hour; whole days are dropped.")
        .StaticMethod("STD_Number", &TimeUtility::STD_Number, {"seconds"})
        .Doc("A duration as \"HH:MM:SS\", or \"MM:SS\" under an hour; whole days are dropped.");
}

const lua::BindingRegistrar registrar{"TimeUtility", Bind};

}  // namespace

}  // namespace Thistlecombe
