#pragma once
// The app's launcher activity on the simulated phone: a Java object of class
// com.tallowgrove.app.MainActivity (an android.app.Activity) with a number that tells activities
// apart and a destroyed flag that Android sets when it replaces the activity.

#include <string>

#include "engine/java/AndroidJavaInstance.h"

namespace javaplugin::detail {

class MainActivity : public engine::AndroidJavaInstance {
public:
    static constexpr const char* JavaClassName = "com.tallowgrove.app.MainActivity";

    explicit MainActivity(int number) : engine::AndroidJavaInstance(JavaClassName), _number(number) {}

    int number() const { return _number; }
    bool destroyed() const { return _destroyed; }
    void MarkDestroyed() { _destroyed = true; }
    std::string ToString() const override { return std::string(JavaClassName) + "@" + std::to_string(_number); }

private:
    int _number;
    bool _destroyed = false;
};

}  // namespace javaplugin::detail
