#pragma once
// The ICU views of the wall clock's zone and culture, shared by the time and string helpers.

#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <unicode/unistr.h>

#include <memory>
#include <string>

namespace detail {

// The zone named by engine::WallClock::TimeZone(); an unknown name behaves as UTC.
std::unique_ptr<icu::TimeZone> LocalZone();
// The locale of engine::WallClock::Culture(); an unreadable tag gives the root locale.
icu::Locale CultureLocale();
std::string ToUtf8(const icu::UnicodeString& text);

}  // namespace detail
