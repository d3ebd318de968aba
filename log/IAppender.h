#pragma once
// A destination for logging events.

#include "log/LoggingEvent.h"

class IAppender {
public:
    virtual ~IAppender() = default;
    virtual void DoAppend(const LoggingEvent& loggingEvent) = 0;
};
