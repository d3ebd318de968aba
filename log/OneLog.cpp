#include "log/OneLog.h"

#include "log/ConsoleLogImp.h"
#include "log/FileLogImp.h"
#include "log/MultiLogImpl.h"

namespace {

template <class Logger>
std::shared_ptr<ILog> FindOrMake(const std::map<std::string, std::shared_ptr<ILog>>& registry,
                                 const std::string& name) {
    if (auto it = registry.find(name); it != registry.end()) return it->second;
    return std::make_shared<Logger>(name);
}

}  // namespace

void OneLog::Debug(const LogMessage&) {}

void OneLog::Warning(const LogMessage&) {}

void OneLog::Error(const LogMessage&) {}

const OneLog::Registry& OneLog::WrapLogger() {
    static const Registry wrapLogger;
    return wrapLogger;
}

std::mutex& OneLog::WrapLoggerLock() {
    static std::mutex lock;
    return lock;
}

std::shared_ptr<ILog> OneLog::DefaultLog() {
    std::lock_guard lock(WrapLoggerLock());
    return FindOrMake<MultiLogImpl>(WrapLogger(), "OneLog");
}

std::shared_ptr<ILog> OneLog::GetConsoleLog(const std::string& typeName) {
    return FindOrMake<ConsoleLogImp>(WrapLogger(), typeName);
}

std::shared_ptr<ILog> OneLog::GetFileLog(const std::string& typeName) {
    return FindOrMake<FileLogImp>(WrapLogger(), typeName);
}

std::shared_ptr<ILog> OneLog::GetMultiLog(const std::string& typeName) {
    return FindOrMake<MultiLogImpl>(WrapLogger(), typeName);
}
