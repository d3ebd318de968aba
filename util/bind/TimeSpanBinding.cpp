// TimeSpan: a length of time split into days, hours, minutes and seconds.

#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "util/TimeSpan.h"

namespace Thistlecombe {

namespace {

void Bind(lua::Binder& b) {
    b.ValueType<TimeSpan>("TimeSpan")
        .Property("totalSeconds", [](const TimeSpan& t) { return static_cast<double>(t.totalSeconds); })
        .Property("days", [](const TimeSpan& t) { return static_cast<double>(t.days); })
        .Field("hours", &TimeSpan::hours)
        .Field("minutes", &TimeSpan::minutes)
        .Field("seconds", &TimeSpan::seconds);
}

const lua::BindingRegistrar registrar{"TimeSpan", Bind};

}  // namespace

}  // namespace Thistlecombe
