#pragma once
// The engine's Android player class as the host reaches it: its static field "currentActivity" is the
// application's current activity, the object most plug-in calls receive first. The activity can be
// replaced while the application runs (Android recreates it), so callers fetch it anew for each call.

#include "engine/java/AndroidJavaObject.h"

namespace engine {

class AndroidJavaPlayer {
public:
    static constexpr const char* ClassName = "com.thistlecombe.engine.EnginePlayer";
    static constexpr const char* CurrentActivityField = "currentActivity";
    static constexpr const char* ActivityClassName = "android.app.Activity";

    AndroidJavaPlayer() = delete;

    // Reads the player class's static field through the bridge, every time. Raises what the bridge
    // raises (java.lang.ClassNotFoundException where there is no Java side); a null object when there
    // is no activity.
    static AndroidJavaObject CurrentActivity();
};

}  // namespace engine
