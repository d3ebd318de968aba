#include "log/FileLogImp.h"

#include "log/FileAppender.h"
#include "log/LogFolderHelper.h"

FileLogImp::FileLogImp(std::string name) : LogBase(std::move(name)) { InitAppender(); }

void FileLogImp::InitAppender() {
    if (auto folder = LogFolderHelper::Folder())
        AddAppender(std::make_unique<FileAppender>(std::move(*folder)));
}
