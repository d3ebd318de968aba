#pragma once
// A logger with one console appender.

#include "log/LogBase.h"

class ConsoleLogImp final : public LogBase {
public:
    explicit ConsoleLogImp(std::string name);

protected:
    void InitAppender() override;
};
