#include "engine/Debug.h"

#include <execinfo.h>

#include <atomic>
#include <cstdio>
#include <map>
#include <mutex>
#include <vector>

namespace engine {

namespace {
std::mutex listenersMutex;
std::map<int, Debug::Listener> listeners;
int nextToken = 1;
std::atomic<bool> echo{true};
}  // namespace

const char* LogTypeName(LogType type) {
    switch (type) {
        case LogType::Error: return "Error";
        case LogType::Assert: return "Assert";
        case LogType::Warning: return "Warning";
        case LogType::Log: return "Log";
        case LogType::Exception: return "Exception";
    }
    return "Log";
}

void Debug::Write(LogEntry entry) {
    if (echo.load(std::memory_order_relaxed)) {
        std::fflush(stdout);  // keep the order of what scripts print and what the engine logs
        const char* prefix = entry.type == LogType::Log ? "" : entry.type == LogType::Warning ? "warning: " : "error: ";
        std::fprintf(stderr, "%s%s\n", prefix, entry.condition.c_str());
        if (entry.type == LogType::Exception && !entry.stackTrace.empty())
            std::fprintf(stderr, "%s\n", entry.stackTrace.c_str());
    }
    std::vector<Listener> copy;
    {
        std::lock_guard lock(listenersMutex);
        copy.reserve(listeners.size());
        for (auto& [token, listener] : listeners) copy.push_back(listener);
    }
    for (auto& listener : copy) {
        try {
            listener(entry);
        } catch (...) {
            // A failing listener must not take the logging caller down with it.
        }
    }
}

void Debug::Log(std::string_view message) { Write({LogType::Log, std::string(message), {}}); }
void Debug::LogWarning(std::string_view message) {
    Write({LogType::Warning, std::string(message), {}});
}
void Debug::LogError(std::string_view message) {
    Write({LogType::Error, std::string(message), CaptureStackTrace(2)});
}

void Debug::LogException(const std::exception& error) {
    std::string trace;
    if (auto* traced = dynamic_cast<const TracedError*>(&error)) trace = traced->StackTrace();
    else trace = CaptureStackTrace(2);
    Write({LogType::Exception, error.what(), std::move(trace)});
}

void Debug::LogException(std::exception_ptr error) {
    try {
        if (error) std::rethrow_exception(error);
    } catch (const std::exception& e) {
        LogException(e);
    } catch (...) {
        Write({LogType::Exception, "unknown exception", CaptureStackTrace(2)});
    }
}

int Debug::AddLogListener(Listener listener) {
    std::lock_guard lock(listenersMutex);
    int token = nextToken++;
    listeners.emplace(token, std::move(listener));
    return token;
}

void Debug::RemoveLogListener(int token) {
    std::lock_guard lock(listenersMutex);
    listeners.erase(token);
}

void Debug::SetEcho(bool value) { echo.store(value, std::memory_order_relaxed); }
bool Debug::Echo() { return echo.load(std::memory_order_relaxed); }

std::string Debug::CaptureStackTrace(int skip) {
    void* frames[32];
    int count = ::backtrace(frames, 32);
    char** symbols = ::backtrace_symbols(frames, count);
    std::string text;
    for (int i = skip; i < count; ++i) {
        text += symbols ? symbols[i] : "?";
        text += '\n';
    }
    std::free(symbols);
    return text;
}

}  // namespace engine
