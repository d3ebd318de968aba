#include "log/ConsoleLogImp.h"

#include "log/ConsoleAppender.h"

ConsoleLogImp::ConsoleLogImp(std::string name) : LogBase(std::move(name)) { InitAppender(); }

void ConsoleLogImp::InitAppender() { AddAppender(std::make_unique<ConsoleAppender>()); }
