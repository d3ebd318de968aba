#pragma once
// The logging facade most code uses. Output is switched off: the three static level operations ignore
// their argument. The lookups build a new logger on every call (the registry is never filled), against
// the log folder known at that moment. Callable from any thread.

#include <map>
#include <memory>
#include <mutex>
#include <string>

#include "log/ILog.h"
#include "log/TypeFullName.h"

class OneLog {
public:
    OneLog() = delete;

    // Accept any message, an absent one included, and do nothing.
    static void Debug(const LogMessage& message);
    static void Warning(const LogMessage& message);
    static void Error(const LogMessage& message);

    // A multi logger named "OneLog".
    static std::shared_ptr<ILog> DefaultLog();

    // Loggers named by the full name of T (see TypeFullName).
    template <class T>
    static std::shared_ptr<ILog> GetConsoleLog() {
        return GetConsoleLog(TypeFullName<T>::Get());
    }
    template <class T>
    static std::shared_ptr<ILog> GetFileLog() {
        return GetFileLog(TypeFullName<T>::Get());
    }
    template <class T>
    static std::shared_ptr<ILog> GetMultiLog() {
        return GetMultiLog(TypeFullName<T>::Get());
    }

    // The same lookups with the type's full name given as text (the form scripts use).
    static std::shared_ptr<ILog> GetConsoleLog(const std::string& typeName);
    static std::shared_ptr<ILog> GetFileLog(const std::string& typeName);
    static std::shared_ptr<ILog> GetMultiLog(const std::string& typeName);

private:
    using Registry = std::map<std::string, std::shared_ptr<ILog>>;
    static const Registry& WrapLogger();
    static std::mutex& WrapLoggerLock();
    // The registered logger named `name` (looked up under the registry lock), or a new Logger of that name.
    template <class Logger>
    static std::shared_ptr<ILog> Lookup(const std::string& name);
};
