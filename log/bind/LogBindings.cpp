// Script bindings of the logging facade and its loggers.

#include "log/ILog.h"
#include "log/OneLog.h"
#include "runtime/Binder.h"
#include "script/HostBindings.h"

namespace Thistlecombe {

namespace {

// Any script value as a log message: nil is an absent message, everything else its text form.
LogMessage ToMessage(const lua::Value& value) {
    switch (value.type()) {
        case lua::Value::Type::Nil: return LogMessage();
        case lua::Value::Type::Boolean: return LogMessage(value.AsBool());
        case lua::Value::Type::Integer:
        case lua::Value::Type::Number: return LogMessage(value.AsNumber());
        case lua::Value::Type::String:
        case lua::Value::Type::Bytes: return LogMessage(value.AsString());
        default: return LogMessage(value.ToString());
    }
}

}  // namespace

void BindLogClasses(lua::Binder& b) {
    b.Class<ILog>("ILog")
        .Method("Debug", [](ILog& log, const lua::Value& m) { log.Debug(ToMessage(m)); }, {"message"})
        .Method("Warning", [](ILog& log, const lua::Value& m) { log.Warning(ToMessage(m)); }, {"message"})
        .Method("Error", [](ILog& log, const lua::Value& m) { log.Error(ToMessage(m)); }, {"message"});
    b.Class<OneLog>("OneLog")
        .StaticMethod("Debug", [](const lua::Value& m) { OneLog::Debug(ToMessage(m)); }, {"message"})
        .StaticMethod("Warning", [](const lua::Value& m) { OneLog::Warning(ToMessage(m)); }, {"message"})
        .StaticMethod("Error", [](const lua::Value& m) { OneLog::Error(ToMessage(m)); }, {"message"})
        .StaticProperty("DefaultLog", [] { return OneLog::DefaultLog(); });
}

}  // namespace Thistlecombe
