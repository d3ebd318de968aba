#pragma once
// A Java exception raised by a call through the Java bridge, carried to the C++ caller. It names the
// Java exception class ("java.lang.ClassNotFoundException", "java.lang.NoSuchMethodError",
// "java.lang.IllegalStateException", ...) and its message; what() reads "<class>: <message>", as Java
// prints a throwable.

#include <stdexcept>
#include <string>

namespace engine {

class AndroidJavaException : public std::runtime_error {
public:
    AndroidJavaException(std::string javaClassName, std::string message)
        : std::runtime_error(javaClassName + ": " + message),
          _javaClassName(std::move(javaClassName)),
          _message(std::move(message)) {}

    const std::string& JavaClassName() const { return _javaClassName; }
    const std::string& JavaMessage() const { return _message; }

private:
    std::string _javaClassName;
    std::string _message;
};

}  // namespace engine
