#pragma once
// A named logger. Log calls never fail because of output and never change any other state.

#include "log/LogMessage.h"

class ILog {
public:
    virtual ~ILog() = default;
    virtual void Debug(const LogMessage& message) = 0;
    virtual void Warning(const LogMessage& message) = 0;
    virtual void Error(const LogMessage& message) = 0;
};
