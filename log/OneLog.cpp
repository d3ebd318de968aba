#include "log/OneLog.h"

#include "log/ConsoleLogImp.h"
#include "log/FileLogImp.h"
#include "log/MultiLogImpl.h"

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

template <class Logger>
std::shared_ptr<ILog> OneLog::Lookup(const std::string& name) {
    {
        std::lock_guard lock(WrapLoggerLock());
        const Registry& registry = WrapLogger();
        if (auto it = registry.find(name); it != registry.end()) return it->second;
    }
    return std::make_shared<Logger>(name);  // built outside the lock: it may read the log folder
}

std::shared_ptr<ILog> OneLog::DefaultLog() { return Lookup<MultiLogImpl>("OneLog"); }

std::shared_ptr<ILog> OneLog::GetConsoleLog(const std::string& typeName) { return Lookup<ConsoleLogImp>(typeName); }

std::shared_ptr<ILog> OneLog::GetFileLog(const std::string& typeName) { return Lookup<FileLogImp>(typeName); }

std::shared_ptr<ILog> OneLog::GetMultiLog(const std::string& typeName) { return Lookup<MultiLogImpl>(typeName); }
