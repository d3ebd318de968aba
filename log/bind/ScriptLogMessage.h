#pragma once
// Any script value as a log message: nil is an absent message, everything else its text form.

#include "log/LogMessage.h"
#include "runtime/Value.h"

namespace Thistlecombe {

inline LogMessage ScriptLogMessage(const lua::Value& value) {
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

}  // namespace Thistlecombe
