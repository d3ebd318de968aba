// TimeUtility: the clock and the time texts the scripts show.

#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "util/TimeUtility.h"

namespace Thistlecombe {

namespace {

void Bind(lua::Binder& b) {
    b.Class<TimeUtility>("TimeUtility")
        .StaticMethod("GetCurrentTimestamp", &TimeUtility::GetCurrentTimestamp)
        .StaticMethod("GetCurrentTimestampMS", &TimeUtility::GetCurrentTimestampMS)
        .StaticMethod("GetDays", &TimeUtility::GetDays, {"second"})
        .StaticMethod("GetTimeSpan", &TimeUtility::GetTimeSpan, {"second"})
        .StaticMethod("Second2FormatDMY", &TimeUtility::Second2FormatDMY, {"second"})
        .StaticMethod("getDifftimeFromTimestamp", &TimeUtility::getDifftimeFromTimestamp, {"time"})
        .StaticMethod("GetStringFromTime", &TimeUtility::GetStringFromTime, {"time"})
        .StaticMethod("GetYMDStringFromTime", &TimeUtility::GetYMDStringFromTime, {"time"})
        .StaticMethod("GetDateTimeFromTime", &TimeUtility::GetDateTimeFromTime, {"time"})
        .StaticMethod("GetDateTime", &TimeUtility::GetDateTime, {"timeStamp"})
        .StaticMethod("GetTimeFromString", &TimeUtility::GetTimeFromString, {"time"})
        .StaticMethod("GetDateYMDHMS", &TimeUtility::GetDateYMDHMS)
        .StaticMethod("GetHoursMinsTime", &TimeUtility::GetHoursMinsTime)
        .StaticMethod("GetCurrentDayOfYear", &TimeUtility::GetCurrentDayOfYear)
        .StaticMethod("DayOfYear", &TimeUtility::DayOfYear, {"year", "month", "day"})
        .StaticMethod("STD", &TimeUtility::STD, {"seconds"})
        .StaticMethod("STD_Number", &TimeUtility::STD_Number, {"seconds"});
}

const lua::BindingRegistrar registrar{"TimeUtility", Bind};

}  // namespace

}  // namespace Thistlecombe
