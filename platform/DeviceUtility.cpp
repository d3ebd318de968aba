#include "platform/DeviceUtility.h"

#include "engine/core/Application.h"
#include "engine/java/AndroidJavaClass.h"
#include "engine/java/AndroidJavaPlayer.h"

namespace {

bool Usable(const std::optional<std::string>& id) { return id && !id->empty(); }

}  // namespace

std::string DeviceUtility::GetDeviceId() {
    if (engine::Application::platform() == engine::RuntimePlatform::Android) {
        const engine::AndroidJavaClass device(JavaClassName);
        const auto imei =
            device.CallStatic<std::optional<std::string>>("getIMEI", engine::AndroidJavaPlayer::CurrentActivity());
        if (Usable(imei)) return *imei;
        const auto mac = device.CallStatic<std::optional<std::string>>("getMac");
        if (Usable(mac) && *mac != MacPlaceholder) return *mac;
    }
    return engine::SystemInfo::deviceUniqueIdentifier();
}

void DeviceUtility::CopyContent2Clipboard(const std::optional<std::string>& content) {
    engine::AndroidJavaClass(JavaClassName).CallStatic("copy2Clipboard", engine::AndroidJavaPlayer::CurrentActivity(), content);
}

std::optional<std::string> DeviceUtility::GetClipboardContent() {
    return engine::AndroidJavaClass(JavaClassName)
        .CallStatic<std::optional<std::string>>("getClipboardContent", engine::AndroidJavaPlayer::CurrentActivity());
}
