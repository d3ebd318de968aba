#pragma once
// A test fixture that scripts the wall clock, its zone and its culture, and gives the machine's back
// after every test.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <string>

#include "engine/core/WallClock.h"

class WallClockFixture : public ::testing::Test {
protected:
    void TearDown() override {
        engine::WallClock::UseSystem();
        engine::WallClock::ResetZoneAndCulture();
    }

    static void SetZoneAndCulture(const std::string& zone, const std::string& culture) {
        engine::WallClock::SetTimeZone(zone);
        engine::WallClock::SetCulture(culture);
    }

    // Sets now to a UTC calendar moment.
    static void SetUtcNow(int year, unsigned month, unsigned day, int hour, int minute, int second) {
        using namespace std::chrono;
        const sys_days date =
            year_month_day(std::chrono::year(year), std::chrono::month(month), std::chrono::day(day));
        engine::WallClock::Set(sys_seconds(date) + hours(hour) + minutes(minute) + seconds(second));
    }
};
