#pragma once
// The log-file destination for one folder. Output is switched off in this host: every event is accepted
// and dropped, so nothing touches the disk.

#include <string>

#include "log/IAppender.h"

class FileAppender final : public IAppender {
public:
    explicit FileAppender(std::string folder) : _folder(std::move(folder)) {}

    void DoAppend(const LoggingEvent& loggingEvent) override;
    const std::string& Folder() const { return _folder; }

private:
    const std::string _folder;
};
