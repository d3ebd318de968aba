#include "engine/core/Debug.h"

#include <execinfo.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {

namespace {

// One subscription. `calls` counts the threads inside the listener right now; `removed` is set once by
// RemoveLogListener, after which the listener is never entered again. Both under `listenersMutex`.
struct Subscription {
    int token;
    Debug::Listener listener;
    int calls = 0;
    bool removed = false;
};

std::mutex listenersMutex;
std::condition_variable listenerLeft;
std::vector<std::shared_ptr<Subscription>> listeners;  // in order of subscription
int nextToken = 1;
std::atomic<bool> echo{true};

// The listeners the calling thread is inside, innermost last: a listener may log or unsubscribe
// (itself included) while it runs.
thread_local std::vector<const Subscription*> insideListeners;

std::size_t CallsOnThisThread(const Subscription* subscription) {
    return static_cast<std::size_t>(std::count(insideListeners.begin(), insideListeners.end(), subscription));
}

// Delivers `entry` to one listener unless it was removed or this thread is inside it already (an entry
// that a listener logs does not come back to it).
void Deliver(const std::shared_ptr<Subscription>& subscription, const LogEntry& entry) {
    if (CallsOnThisThread(subscription.get()) > 0) return;
    {
        std::lock_guard lock(listenersMutex);
        if (subscription->removed) return;
        ++subscription->calls;
    }
    insideListeners.push_back(subscription.get());
    try {
        subscription->listener(entry);
    } catch (...) {
        // A failing listener must not take the logging caller down with it.
    }
    insideListeners.pop_back();
    std::lock_guard lock(listenersMutex);
    if (--subscription->calls == 0 && subscription->removed) listenerLeft.notify_all();
}

// At most kMaxMessageBytes of a message, note included: cut at a character's start, with the size it
// had.
std::string Bounded(std::string_view text) {
    if (text.size() <= Debug::kMaxMessageBytes) return std::string(text);
    constexpr std::size_t kNote = 48;  // "... (cut: <up to 20 digits> bytes in all)"
    std::size_t end = Debug::kMaxMessageBytes - kNote;
    while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80) --end;  // UTF-8 continuation
    return std::string(text.substr(0, end)) + "... (cut: " + std::to_string(text.size()) + " bytes in all)";
}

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
    if (entry.condition.size() > kMaxMessageBytes) entry.condition = Bounded(entry.condition);
    if (entry.stackTrace.size() > kMaxMessageBytes) entry.stackTrace = Bounded(entry.stackTrace);
    if (echo.load(std::memory_order_relaxed)) {
        std::fflush(stdout);  // keep the order of what scripts print and what the engine logs
        const char* prefix = entry.type == LogType::Log ? "" : entry.type == LogType::Warning ? "warning: " : "error: ";
        std::fprintf(stderr, "%s%s\n", prefix, entry.condition.c_str());
        if (entry.type == LogType::Exception && !entry.stackTrace.empty())
            std::fprintf(stderr, "%s\n", entry.stackTrace.c_str());
    }
    std::vector<std::shared_ptr<Subscription>> current;
    {
        std::lock_guard lock(listenersMutex);
        current = listeners;
    }
    for (const auto& subscription : current) Deliver(subscription, entry);
}

void Debug::Log(std::string_view message) { Write({LogType::Log, Bounded(message), {}}); }
void Debug::LogWarning(std::string_view message) {
    Write({LogType::Warning, Bounded(message), {}});
}
void Debug::LogError(std::string_view message) {
    Write({LogType::Error, Bounded(message), CaptureStackTrace(2)});
}

void Debug::LogException(const std::exception& error) {
    std::string trace;
    if (auto* traced = dynamic_cast<const TracedError*>(&error)) trace = traced->StackTrace();
    else trace = CaptureStackTrace(2);
    Write({LogType::Exception, Bounded(error.what()), std::move(trace)});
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
    const int token = nextToken++;
    listeners.push_back(std::make_shared<Subscription>(Subscription{token, std::move(listener)}));
    return token;
}

void Debug::RemoveLogListener(int token) {
    std::shared_ptr<Subscription> subscription;
    Listener listener;
    {
        std::unique_lock lock(listenersMutex);
        auto it = std::find_if(listeners.begin(), listeners.end(), [token](const auto& s) { return s->token == token; });
        if (it == listeners.end()) return;
        subscription = *it;
        listeners.erase(it);
        subscription->removed = true;
        // Wait for the other threads to leave it; this thread's own calls (a listener removing itself)
        // go on, and finish, after this returns.
        const std::size_t own = CallsOnThisThread(subscription.get());
        listenerLeft.wait(lock, [&] { return static_cast<std::size_t>(subscription->calls) == own; });
        // With nobody inside, the function goes here, with its captures; otherwise with the last call.
        if (own == 0) listener = std::move(subscription->listener);
    }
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
