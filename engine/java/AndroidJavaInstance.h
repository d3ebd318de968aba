#pragma once
// The native side of one Java object behind the Java bridge. A class provider derives from it to keep
// the object's state (an activity's "destroyed" flag, say); instance methods receive it as `self` and
// cast it to their own type. Objects are shared: every AndroidJavaObject that refers to the same Java
// object holds the same instance.

#include <string>

namespace engine {

class AndroidJavaInstance {
public:
    explicit AndroidJavaInstance(std::string className) : _className(std::move(className)) {}
    virtual ~AndroidJavaInstance() = default;
    AndroidJavaInstance(const AndroidJavaInstance&) = delete;
    AndroidJavaInstance& operator=(const AndroidJavaInstance&) = delete;

    // The object's runtime class ("com.tallowgrove.app.MainActivity").
    const std::string& ClassName() const { return _className; }
    // How the object reads in messages, as Java's toString would ("com.tallowgrove.app.MainActivity@1").
    virtual std::string ToString() const { return _className; }

private:
    std::string _className;
};

}  // namespace engine
