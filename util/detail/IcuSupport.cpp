#include "util/detail/IcuSupport.h"

#include "engine/core/WallClock.h"

namespace detail {

std::unique_ptr<icu::TimeZone> LocalZone() {
    return std::unique_ptr<icu::TimeZone>(
        icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(engine::WallClock::TimeZone())));
}

icu::Locale CultureLocale() {
    UErrorCode status = U_ZERO_ERROR;
    icu::Locale locale = icu::Locale::forLanguageTag(engine::WallClock::Culture(), status);
    if (U_FAILURE(status) || locale.isBogus()) return icu::Locale::getRoot();
    return locale;
}

std::string ToUtf8(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

}  // namespace detail
