// DateTime: a calendar date and time of day, copied in and out of scripts.

#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "util/DateTime.h"

namespace Thistlecombe {

namespace {

void Bind(lua::Binder& b) {
    b.ValueType<DateTime>("DateTime")
        .Field("year", &DateTime::year)
        .Field("month", &DateTime::month)
        .Field("day", &DateTime::day)
        .Field("hour", &DateTime::hour)
        .Field("minute", &DateTime::minute)
        .Field("second", &DateTime::second)
        .Field("millisecond", &DateTime::millisecond)
        .Field("dayOfWeek", &DateTime::dayOfWeek)
        .Field("dayOfYear", &DateTime::dayOfYear)
        .Field("isLocal", &DateTime::isLocal)
        .Property("ticks", [](const DateTime& d) { return static_cast<double>(d.ticks); })
        .Method("ToString", &DateTime::ToString);
}

const lua::BindingRegistrar registrar{"DateTime", Bind};

}  // namespace

}  // namespace Thistlecombe
