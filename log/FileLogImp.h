#pragma once
// A logger with one file appender for the log folder, or none when the log folder is not yet known
// at construction (it never gets one later).

#include "log/LogBase.h"

class FileLogImp final : public LogBase {
public:
    explicit FileLogImp(std::string name);

protected:
    void InitAppender() override;
};
