#include "platform/BatteryUtility.h"

#include <exception>

#include "engine/java/AndroidJavaClass.h"
#include "engine/java/AndroidJavaPlayer.h"

void BatteryUtility::Init() {
    try {
        engine::AndroidJavaClass(JavaClassName).CallStatic("init", engine::AndroidJavaPlayer::CurrentActivity());
    } catch (const std::exception&) {
        // Hidden: without battery monitoring the level reads 100.
    }
}

void BatteryUtility::CallAndroidBatteryInit() { Init(); }

std::int32_t BatteryUtility::GetBatteryLevel() {
    try {
        return engine::AndroidJavaClass(JavaClassName).CallStatic<std::int32_t>("getBatteryLevel");
    } catch (const std::exception&) {
        return 100;
    }
}
