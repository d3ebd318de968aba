#pragma once
// The console destination. Output is switched off in this host: every event is accepted and dropped.

#include "log/IAppender.h"

class ConsoleAppender final : public IAppender {
public:
    void DoAppend(const LoggingEvent& loggingEvent) override;
};
