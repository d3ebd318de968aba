#pragma once
// The device's identity and the clipboard, through the app's Android plug-in
// (com.tallowgrove.app.DeviceUtil) with the current activity fetched anew for each call. Errors of the
// Java side (AndroidJavaException; java.lang.ClassNotFoundException where the platform has no Java
// side) reach the caller, except in GetDeviceId off Android, which needs no Java. Main thread.

#include <optional>
#include <string>

class DeviceUtility {
public:
    static constexpr const char* JavaClassName = "com.tallowgrove.app.DeviceUtil";
    // What Android reports for the MAC address to apps that may not read it: no address at all.
    static constexpr const char* MacPlaceholder = "02:00:00:00:00:00";

    DeviceUtility() = delete;

    // On Android the first of the IMEI ("getIMEI"(activity)), the MAC address ("getMac"(), the
    // placeholder counting as none) and the engine's device-unique identifier that is neither none nor
    // empty; elsewhere the engine's identifier at once.
    static std::string GetDeviceId();
    // "copy2Clipboard"(activity, content); none puts Java's null.
    static void CopyContent2Clipboard(const std::optional<std::string>& content);
    // "getClipboardContent"(activity): the clipboard's text, or none.
    static std::optional<std::string> GetClipboardContent();
    // `ipv4` unchanged.
    static std::string GetIPv6Address(const std::string& ipv4) { return ipv4; }
};
