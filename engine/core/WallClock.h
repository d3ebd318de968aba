#pragma once
// The wall clock: the current date and time, the local time zone and the current culture. Tests and the
// headless runner script it; by default it reads the machine. Safe to read from any thread.

#include <chrono>
#include <string>

namespace engine {

class WallClock {
public:
    using TimePoint = std::chrono::system_clock::time_point;

    // The current time: the scripted value when one is set, else the system clock.
    static TimePoint Now();
    // Seconds since 1970-01-01 00:00:00 UTC, with the fraction.
    static double NowSeconds();

    static void Set(TimePoint now);
    static void SetSeconds(double secondsSinceEpoch);
    // Moves a scripted clock forward; does nothing when the system clock is in use.
    static void Advance(std::chrono::nanoseconds by);
    static bool IsScripted();
    // Back to the machine's clock.
    static void UseSystem();

    // The local time zone as an IANA name ("Asia/Shanghai"); defaults to the machine's zone.
    static std::string TimeZone();
    static void SetTimeZone(const std::string& zone);
    // The current culture as a BCP 47 tag ("zh-CN", "en-US"); defaults to the machine's locale.
    static std::string Culture();
    static void SetCulture(const std::string& culture);
    // Forgets zone and culture settings: both read the machine again.
    static void ResetZoneAndCulture();

    static std::string MachineTimeZone();
    static std::string MachineCulture();
};

}  // namespace engine
