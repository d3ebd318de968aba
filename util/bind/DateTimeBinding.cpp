// DateTime: a calendar date and time of day, copied in and out of scripts.

#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "util/DateTime.h"

namespace Thistlecombe {

namespace {

void Bind(lua::Binder& b) {
    b.ValueType<DateTime>("DateTime")
        .Field("year", &DateTime::year)
        .Doc("The year, 1 to 9999.")
        .Field("month", &DateTime::month)
        .Doc("The month, 1 (January) to 12.")
        .Field("day", &DateTime::day)
        .Doc("The day of the month, 1 to 31.")
        .Field("hour", &DateTime::hour)
        .Doc("The hour of the day, 0 to 23.")
        .Field("minute", &DateTime::minute)
        .Doc("The minute of the hour, 0 to 59.")
        .Field("second", &DateTime::second)
        .Doc("The second of the minute, 0 to 59.")
        .Field("millisecond", &DateTime::millisecond)
        .Doc("The millisecond of the second, 0 to 999.")
        .Field("dayOfWeek", &DateTime::dayOfWeek)
        .Doc("The day of the week, 0 (Sunday) to 6 (Saturday).")
        .Field("dayOfYear", &DateTime::dayOfYear)
        .Doc("The day of the year, 1 to 366.")
        .Field("isLocal", &DateTime::isLocal)
        .Doc("True for local wall-clock values, false for UTC calendar values.")
        .Property("ticks", [](const DateTime& d) { return static_cast<double>(d.ticks); })
        .Doc("100-nanosecond units since 0001-01-01 00:00:00 of the same clock; orders two values.")
        .Method("ToString", &DateTime::ToString)
        .Doc("The date and time as \"yyyy-MM-dd HH:mm:ss\".");
}

const lua::BindingRegistrar registrar{"DateTime", Bind};

}  // namespace

}  // namespace Thistlecombe
