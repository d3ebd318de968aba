/*
 * Turns an exception that nobody caught into a text report and passes it to the registered
 * handlers. Reports come from RunThreadTop, through Report, and from the terminate handler once it
 * is installed; both end in DeliverToAll. Handlers run outside the mutex, and the call counts kept
 * under it let RemoveHandler wait for calls still running on other threads.
 */
#include "engine/core/UncaughtExceptions.h"

#include <cxxabi.h>
#include <pthread.h>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <typeinfo>
#include <vector>

#include "engine/core/Debug.h"

namespace engine {

namespace {

// One handler; `calls` counts the threads inside it, `removed` is set once by RemoveHandler. Both under
// `handlersMutex`.
struct Subscription {
    int token;
    UncaughtExceptions::Handler handler;
    int calls = 0;
    bool removed = false;
};

std::mutex handlersMutex;
std::condition_variable handlerLeft;
std::vector<std::shared_ptr<Subscription>> handlers;
int nextToken = 1;

// The handlers this thread is running now, innermost last. Deliver uses it to keep a handler from
// being entered again by a report it causes itself.
thread_local std::vector<const Subscription*> insideHandlers;

std::size_t CallsOnThisThread(const Subscription* subscription) {
    return static_cast<std::size_t>(std::count(insideHandlers.begin(), insideHandlers.end(), subscription));
}

void Deliver(const std::shared_ptr<Subscription>& subscription, const UncaughtException& error) {
    if (CallsOnThisThread(subscription.get()) > 0) return;
    {
        // The test and the count share one lock, so RemoveHandler either sees this call and waits
        // for it, or has set `removed` and the call never starts.
        std::lock_guard lock(handlersMutex);
        if (subscription->removed) return;
        ++subscription->calls;
    }
    insideHandlers.push_back(subscription.get());
    try {
        // The mutex is not held here, so a handler may itself add handlers or cause a report
        // without deadlock.
        subscription->handler(error);
    } catch (...) {
        // A failing handler must not end the thread it reports for.
    }
    insideHandlers.pop_back();
    std::lock_guard lock(handlersMutex);
    if (--subscription->calls == 0 && subscription->removed) handlerLeft.notify_all();
}

void DeliverToAll(const UncaughtException& error) {
    std::vector<std::shared_ptr<Subscription>> current;
    {
        std::lock_guard lock(handlersMutex);
        // The copy keeps each subscription alive while it is delivered to; a handler added
        // meanwhile first hears of the next report.
        current = handlers;
    }
    for (const auto& subscription : current) Deliver(subscription, error);
}

std::string Demangled(const char* name) {
    int status = 0;
    char* readable = abi::__cxa_demangle(name, nullptr, nullptr, &status);
    // A name that cannot be demangled is used as it is.
    std::string text = status == 0 && readable ? readable : name;
    std::free(readable);
    return text;
}

std::string ThreadName() {
    char name[32] = {};
    if (pthread_getname_np(pthread_self(), name, sizeof name) == 0 && name[0]) return name;
    return "unnamed thread";
}

std::terminate_handler previousTerminate = nullptr;
std::atomic<bool> terminating{false};

[[noreturn]] void OnTerminate() {
    // A second terminate (a handler that itself ends in one) goes straight to the end.
    if (!terminating.exchange(true)) {
        UncaughtException error;
        error.threadName = ThreadName();
        error.terminating = true;
        const std::exception_ptr current = std::current_exception();
        error.text = current ? UncaughtExceptions::Describe(current)
                             : "terminate called without an active exception\n" + Debug::CaptureStackTrace(2);
        // Written and flushed before the handlers run, so the text is out even if one of them
        // hangs or crashes.
        std::fprintf(stderr, "terminate on %s: %s\n", error.threadName.c_str(), error.text.c_str());
        std::fflush(stderr);
        DeliverToAll(error);
    }
    if (previousTerminate) previousTerminate();
    std::abort();
}

}  // namespace

int UncaughtExceptions::AddHandler(Handler handler) {
    std::lock_guard lock(handlersMutex);
    const int token = nextToken++;
    handlers.push_back(std::make_shared<Subscription>(Subscription{token, std::move(handler)}));
    return token;
}

void UncaughtExceptions::RemoveHandler(int token) {
    std::shared_ptr<Subscription> subscription;
    Handler handler;
    std::unique_lock lock(handlersMutex);
    auto it = std::find_if(handlers.begin(), handlers.end(), [token](const auto& s) { return s->token == token; });
    if (it == handlers.end()) return;
    subscription = *it;
    handlers.erase(it);
    subscription->removed = true;
    // Calls on this very thread are left out of the wait, since they cannot end before this
    // function returns.
    const std::size_t own = CallsOnThisThread(subscription.get());
    handlerLeft.wait(lock, [&] { return static_cast<std::size_t>(subscription->calls) == own; });
    // Other threads' snapshots may still hold the subscription, so the handler is moved out to
    // destroy its captures before this function returns, and after the lock is released. A handler
    // still running on this thread must stay in place.
    if (own == 0) handler = std::move(subscription->handler);
    lock.unlock();
}

std::string UncaughtExceptions::Describe(std::exception_ptr error) {
    if (!error) return "no exception";
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::string trace;
        // A trace captured here shows where the exception is being described; once the stack has
        // unwound to a catch, the throwing frames are gone. A TracedError therefore supplies its
        // own.
        if (auto* traced = dynamic_cast<const TracedError*>(&e)) trace = traced->StackTrace();
        else trace = Debug::CaptureStackTrace(2);
        return Demangled(typeid(e).name()) + ": " + e.what() + "\n" + trace;
    } catch (...) {
        // Reached for types not derived from std::exception: `throw 42` is reported as "int".
        const std::type_info* type = abi::__cxa_current_exception_type();
        return (type ? Demangled(type->name()) : std::string("unknown exception")) + "\n" + Debug::CaptureStackTrace(2);
    }
}

// Only the handlers receive this report; with none registered it goes nowhere.
void UncaughtExceptions::Report(const std::string& threadName, std::exception_ptr error) {
    UncaughtException report;
    report.threadName = threadName;
    report.text = Describe(error);
    DeliverToAll(report);
}

// Stops the exception here, as one leaving a std::thread's function would end the process; false
// tells the caller that `work` threw.
bool UncaughtExceptions::RunThreadTop(const std::string& threadName, const std::function<void()>& work) {
    try {
        work();
        return true;
    } catch (...) {
        Report(threadName, std::current_exception());
        return false;
    }
}

void UncaughtExceptions::InstallTerminateHandler() {
    static std::once_flag installed;
    // Installing twice would store OnTerminate as its own predecessor, and it would then call
    // itself without end.
    std::call_once(installed, [] { previousTerminate = std::set_terminate(&OnTerminate); });
}

}  // namespace engine
