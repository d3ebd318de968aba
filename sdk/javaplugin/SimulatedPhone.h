#pragma once
// The simulated Android phone behind the engine's Java bridge: the app's Java plug-in classes
// (com.tallowgrove.app.WeixinUtil, BatteryUtil, DeviceUtil and the launcher activity
// com.tallowgrove.app.MainActivity with its gallery methods), registered with the bridge at start-up
// and reachable only where the simulated platform is Android.
//
// What the phone does comes from its settings file (PhoneSettings), read anew at every call that
// depends on it, so that editing the file while the host runs changes the next answer. A file that
// cannot be read or parsed is reported in the engine log and the last good settings stay in force;
// a missing file means the defaults.
//
// The plug-in answers the way a phone does: a few frames later (answerDelayFrames), by an engine
// message (a method called by name with one text) to the scene object named in the settings. When
// the Java side starts (see AndroidJavaRuntime) the phone creates its activity and, a few frames
// later, tells the session object the link the app was opened from and the push registration result.
//
// The operations here are what the phone's user does (tests use them; so can terminal commands). Main
// thread only, like every call through the bridge. Where the simulated platform is not Android the
// user's actions reach nothing (a warning in the engine log says so).

#include <functional>
#include <string>

#include "sdk/javaplugin/PhoneSettings.h"

namespace javaplugin {

class SimulatedPhone {
public:
    SimulatedPhone() = delete;

    // The settings file: the one set with SetSettingsPath, else Application::rootFolder() + "/phone.json".
    static std::string SettingsPath();
    // An empty path returns to the default.
    static void SetSettingsPath(std::string path);

    // The settings in force: the file read now (defaults when it is missing; the last good settings,
    // with an error in the engine log, when it is broken).
    static PhoneSettings Settings();
    // Changes the settings file: reads it, applies `change` and writes it back atomically. Throws
    // std::runtime_error, writing nothing, when the file is broken or cannot be written.
    static void Edit(const std::function<void(PhoneSettings&)>& change);

    // The user opens a link that leads to the app while it runs: the session object hears
    // OnAndroidOpenFromUri with the link as JSON, a few frames later.
    static void OpenLink(const std::string& url);
    // Android destroys the current activity and creates a new one (a configuration change): the old
    // activity refuses calls from now on. Starts the Java side first if needed.
    static void RecreateActivity();

    // The JSON text the plug-in hands over for a link: {"uri": url} plus every query parameter, decoded
    // ("thistlecombe://join?room=42&x=1" gives {"room":"42","uri":"...","x":"1"}).
    static std::string LinkJson(const std::string& url);
};

}  // namespace javaplugin
