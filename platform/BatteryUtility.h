#pragma once
// The battery level through the app's Android plug-in (com.tallowgrove.app.BatteryUtil), with the
// current activity fetched anew for each call. Every failure of the plug-in is hidden: the level then
// reads 100 and the initialisation does nothing, which is also what happens where the platform has no
// Java side. Main thread.

#include <cstdint>

class BatteryUtility {
public:
    static constexpr const char* JavaClassName = "com.tallowgrove.app.BatteryUtil";

    BatteryUtility() = delete;

    // "init"(activity): the plug-in starts watching the battery. Errors are swallowed.
    static void Init();
    // The host's start-up call (the same initialisation). Errors are swallowed, so the step after it
    // in the host's start-up always runs.
    static void CallAndroidBatteryInit();
    // "getBatteryLevel"(): the charge in percent; 100 when the call fails.
    static std::int32_t GetBatteryLevel();
};
