#pragma once
// A logger with a console appender and, when the log folder is known at construction, a file appender
// for it.

#include "log/LogBase.h"

class MultiLogImpl final : public LogBase {
public:
    explicit MultiLogImpl(std::string name);

protected:
    void InitAppender() override;
};
