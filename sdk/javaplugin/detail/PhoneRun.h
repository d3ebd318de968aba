#pragma once
// What the plug-in keeps for one run of the Java side (its Java statics): whether WeixinUtil and
// BatteryUtil were initialised, and the activities it made. Reset when the Java side starts.
// Also the way the plug-in's classes answer: a message to a named scene object a few frames later.

#include <memory>
#include <string>

#include "engine/java/AndroidJavaValue.h"
#include "sdk/javaplugin/PhoneSettings.h"
#include "sdk/javaplugin/detail/MainActivity.h"

namespace javaplugin::detail {

class PhoneRun {
public:
    PhoneRun() = delete;

    static bool weixinInitialised;
    static bool batteryInitialised;

    // Starts a run: resets the statics, creates the launcher activity and sends the launch messages.
    static void Start();
    // Replaces the current activity by a new one, marking the old one destroyed.
    static void NewActivity();

    // The activity passed to a call: raises java.lang.NullPointerException for null,
    // java.lang.IllegalArgumentException for another object and java.lang.IllegalStateException for a
    // destroyed activity.
    static MainActivity& LiveActivity(const engine::AndroidJavaValue& value, const char* method);
    static MainActivity& LiveActivity(engine::AndroidJavaInstance* object, const char* method);
    // A String argument that must not be null (java.lang.NullPointerException).
    static const std::string& NonNullText(const engine::AndroidJavaValue& value, const char* method, const char* name);

    // Sends `method`(`text`) to the scene object `receiver` in the message phase of the frame
    // `settings.answerDelayFrames` frames from now. Dropped, with a warning in the engine log, when
    // there is no engine on this thread.
    static void Answer(const PhoneSettings& settings, const std::string& receiver, const std::string& method,
                       const std::string& text);
    // A fresh one-time text such as WeChat's authorisation code or a push token.
    static std::string FreshToken(const char* prefix);
};

}  // namespace javaplugin::detail
