#pragma once
// The common part of the host's loggers: a name and an ordered list of appenders. Every log call
// builds one LoggingEvent and hands it to each appender in order. The concrete kinds choose their
// appenders in InitAppender(), which each of them runs at the end of its own constructor, reading the
// log folder known at that moment.

#include <memory>
#include <string>
#include <vector>

#include "log/IAppender.h"
#include "log/ILog.h"
#include "log/LogLevel.h"

class LogBase : public ILog {
public:
    ~LogBase() override = default;
    LogBase(const LogBase&) = delete;
    LogBase& operator=(const LogBase&) = delete;

    // An absent message throws std::invalid_argument: it has no text form.
    void Debug(const LogMessage& message) override;
    void Warning(const LogMessage& message) override;
    void Error(const LogMessage& message) override;

    const std::string& Name() const { return _name; }
    const std::vector<std::unique_ptr<IAppender>>& Appenders() const { return _appenders; }

protected:
    explicit LogBase(std::string name) : _name(std::move(name)) {}

    virtual void InitAppender() = 0;
    void AddAppender(std::unique_ptr<IAppender> appender);

private:
    void Append(const LogMessage& message, LogLevel level);

    std::string _name;
    std::vector<std::unique_ptr<IAppender>> _appenders;
};
