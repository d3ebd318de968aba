#include "log/LogBase.h"

#include <stdexcept>

void LogBase::Debug(const LogMessage& message) { Append(message, LogLevel::Debug); }

void LogBase::Warning(const LogMessage& message) { Append(message, LogLevel::Warning); }

void LogBase::Error(const LogMessage& message) { Append(message, LogLevel::Error); }

void LogBase::AddAppender(std::unique_ptr<IAppender> appender) { _appenders.push_back(std::move(appender)); }

void LogBase::Append(const LogMessage& message, LogLevel level) {
    if (!message.HasValue()) throw std::invalid_argument("log message is absent (logger \"" + _name + "\")");
    const LoggingEvent loggingEvent(_name, *message.Value(), level);
    for (const auto& appender : _appenders) appender->DoAppend(loggingEvent);
}
