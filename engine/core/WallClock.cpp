#include "engine/core/WallClock.h"

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>

namespace engine {

namespace {
std::atomic<bool> scripted{false};
std::atomic<std::int64_t> scriptedNanos{0};

std::mutex settingsMutex;
std::optional<std::string> zoneSetting;
std::optional<std::string> cultureSetting;
}  // namespace

WallClock::TimePoint WallClock::Now() {
    if (scripted.load(std::memory_order_acquire)) {
        return TimePoint(std::chrono::duration_cast<TimePoint::duration>(
            std::chrono::nanoseconds(scriptedNanos.load(std::memory_order_acquire))));
    }
    return std::chrono::system_clock::now();
}

double WallClock::NowSeconds() {
    return std::chrono::duration<double>(Now().time_since_epoch()).count();
}

void WallClock::Set(TimePoint now) {
    scriptedNanos.store(std::chrono::duration_cast<std::chrono::nanoseconds>(now.time_since_epoch()).count(),
                        std::memory_order_release);
    scripted.store(true, std::memory_order_release);
}

void WallClock::SetSeconds(double secondsSinceEpoch) {
    scriptedNanos.store(static_cast<std::int64_t>(secondsSinceEpoch * 1e9), std::memory_order_release);
    scripted.store(true, std::memory_order_release);
}

void WallClock::Advance(std::chrono::nanoseconds by) {
    if (scripted.load(std::memory_order_acquire)) scriptedNanos.fetch_add(by.count(), std::memory_order_acq_rel);
}

bool WallClock::IsScripted() { return scripted.load(std::memory_order_acquire); }

void WallClock::UseSystem() { scripted.store(false, std::memory_order_release); }

std::string WallClock::MachineTimeZone() {
    if (const char* tz = std::getenv("TZ"); tz && *tz) {
        std::string zone = tz;
        if (zone.front() == ':') zone.erase(0, 1);
        return zone;
    }
    std::error_code ec;
    auto target = std::filesystem::read_symlink("/etc/localtime", ec);
    if (!ec) {
        const std::string text = target.string();
        const auto pos = text.find("zoneinfo/");
        if (pos != std::string::npos) return text.substr(pos + 9);
    }
    return "UTC";
}

std::string WallClock::MachineCulture() {
    const char* names[] = {"LC_ALL", "LC_TIME", "LANG"};
    for (const char* name : names) {
        const char* value = std::getenv(name);
        if (!value || !*value) continue;
        std::string locale = value;
        locale = locale.substr(0, locale.find_first_of(".@"));
        if (locale == "C" || locale == "POSIX") return "en-US";
        for (auto& c : locale)
            if (c == '_') c = '-';
        return locale;
    }
    return "en-US";
}

std::string WallClock::TimeZone() {
    std::lock_guard lock(settingsMutex);
    return zoneSetting ? *zoneSetting : MachineTimeZone();
}

void WallClock::SetTimeZone(const std::string& zone) {
    std::lock_guard lock(settingsMutex);
    zoneSetting = zone;
}

std::string WallClock::Culture() {
    std::lock_guard lock(settingsMutex);
    return cultureSetting ? *cultureSetting : MachineCulture();
}

void WallClock::SetCulture(const std::string& culture) {
    std::lock_guard lock(settingsMutex);
    cultureSetting = culture;
}

void WallClock::ResetZoneAndCulture() {
    std::lock_guard lock(settingsMutex);
    zoneSetting.reset();
    cultureSetting.reset();
}

}  // namespace engine
