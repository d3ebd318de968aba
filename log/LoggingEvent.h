#pragma once
// One message on its way from a logger to its appenders: the logger's name, the message text and the
// level. Immutable once built.

#include <string>

#include "log/LogLevel.h"

class LoggingEvent {
public:
    LoggingEvent(std::string name, std::string message, LogLevel level)
        : _name(std::move(name)), _message(std::move(message)), _level(level) {}

    const std::string& Name() const { return _name; }
    const std::string& Message() const { return _message; }
    LogLevel Level() const { return _level; }

private:
    const std::string _name;
    const std::string _message;
    const LogLevel _level;
};
