#pragma once
// What the simulated phone does, as its settings file says: whether WeChat is installed and how its
// authorisation ends, the battery level, the clipboard, the device's identifiers, the picture the
// gallery picker returns, the link the app is opened from, the push registration, the position
// service (also on a simulated iPhone), how many frames the phone takes to answer, and the scene
// objects its answers go to. Every key is optional; a missing key keeps its default. The file is a JSON
// object:
//
//   {"weixinInstalled": true, "weixinAuth": "success" | "fail" | "cancel", "weixinCode": "...",
//    "weixinFailReason": "...", "weixinShareResult": "...", "batteryLevel": 0..100,
//    "clipboard": "..." | null, "imei": "..." | null, "mac": "..." | null, "galleryPick": "..." | null,
//    "launchLink": "..." | null, "push": "off" | "success" | "fail", "pushToken": "..." | null,
//    "pushFailReason": "...", "answerDelayFrames": 1..600,
//    "location": {"enabled": true, "secondsToInitialise": 0..600, "outcome": "running" | "failed",
//                 "latitude": -90..90, "longitude": -180..180},
//    "microphone": {"permission": true, "wav": "..." | null},
//    "receivers": {"weixin": "GameHost", "session": "GameHost", "gallery": "GameHost"}}
//
// A null weixinCode or pushToken means the phone makes a fresh one for each answer, as WeChat and the
// push service do. The microphone hears the WAV file named, or a generated voice when it is null.

#include <optional>
#include <string>

namespace javaplugin {

struct PhoneSettings {
    enum class Auth { Success, Fail, Cancel };
    enum class Push { Off, Success, Fail };

    bool weixinInstalled = true;
    Auth weixinAuth = Auth::Success;
    std::optional<std::string> weixinCode;
    std::string weixinFailReason;
    std::string weixinShareResult = "分享成功";
    int batteryLevel = 100;
    std::optional<std::string> clipboard;
    std::optional<std::string> imei;
    std::optional<std::string> mac;
    std::optional<std::string> galleryPick;
    std::optional<std::string> launchLink;
    Push push = Push::Off;
    std::optional<std::string> pushToken;
    std::string pushFailReason;
    int answerDelayFrames = 3;
    // The position service: whether the user lets the app use it, how long it takes to start in real
    // seconds, whether it then runs or fails, and where the phone is (degrees).
    struct Location {
        enum class Outcome { Running, Failed };
        bool enabled = true;
        double secondsToInitialise = 2;
        Outcome outcome = Outcome::Running;
        double latitude = 22.5431;
        double longitude = 114.0579;
    };
    Location location;
    // The microphone: whether the user lets the app use it, and what it hears.
    struct Microphone {
        bool permission = true;
        std::optional<std::string> wav;
    };
    Microphone microphone;
    std::string weixinReceiver = "GameHost";
    std::string sessionReceiver = "GameHost";
    std::string galleryReceiver = "GameHost";

    // Reads a settings text. Throws std::invalid_argument naming the key for text that is not a JSON
    // object, an unknown key, or a value of the wrong type or out of range.
    static PhoneSettings Parse(const std::string& text);
    // The settings as a JSON object text that Parse reads back unchanged.
    std::string ToJson() const;
};

}  // namespace javaplugin
