#include "log/MultiLogImpl.h"

#include "log/ConsoleAppender.h"
#include "log/FileAppender.h"
#include "log/LogFolderHelper.h"

MultiLogImpl::MultiLogImpl(std::string name) : LogBase(std::move(name)) { InitAppender(); }

void MultiLogImpl::InitAppender() {
    AddAppender(std::make_unique<ConsoleAppender>());
    if (auto folder = LogFolderHelper::Folder())
        AddAppender(std::make_unique<FileAppender>(std::move(*folder)));
}
