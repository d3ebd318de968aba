// TimeSpan: a length of time split into days, hours, minutes and seconds.

#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "util/TimeSpan.h"

namespace Thistlecombe {

namespace {

void Bind(lua::Binder& b) {
    b.ValueType<TimeSpan>("TimeSpan")
        .Property("totalSeconds", [](const TimeSpan& t) { return static_cast<double>(t.totalSeconds); })
        .Doc("The whole duration in seconds.")
        .Property("days", [](const TimeSpan& t) { return static_cast<double>(t.days); })
        .Doc("Whole days of the duration.")
        .Field("hours", &TimeSpan::hours)
        .Doc("The hour component, -23 to 23, with the sign of the whole.")
        .Field("minutes", &TimeSpan::minutes)
        .Doc("The minute component, -59 to 59, with the sign of the whole.")
        .Field("seconds", &TimeSpan::seconds)
        .Doc("The second component, -59 to 59, with the sign of the whole.");
}

const lua::BindingRegistrar registrar{"TimeSpan", Bind};

}  // namespace

}  // namespace Thistlecombe
