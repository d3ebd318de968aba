#pragma once
// The uncaught-exception hook: an exception that escapes the work of an engine or SDK worker thread
// (web transfers, the object-storage client) is caught at the top of that thread and handed to the
// handlers here, on that thread, before the thread goes on or ends as its owner decides. A terminate
// (an exception escaping a thread that has no such top, or noexcept code) reaches the handlers too,
// marked as terminating: the process ends right after them, so they may only write, never post.
//
//   _thread = std::thread([this] { engine::UncaughtExceptions::RunThreadTop("web transfers", [this] { Run(); }); });
//
// Handlers run on the thread that failed, with no lock of the hook held; several threads may be inside
// one handler at once. Safe from any thread.

#include <exception>
#include <functional>
#include <string>

namespace engine {

struct UncaughtException {
    // The name of the thread the exception escaped ("web transfers").
    std::string threadName;
    // Its type, message and stack trace ("std::runtime_error: disk full\n<frames>").
    std::string text;
    // True when the process is ending (std::terminate): nothing may be handed to another thread.
    bool terminating = false;
};

class UncaughtExceptions {
public:
    using Handler = std::function<void(const UncaughtException&)>;

    UncaughtExceptions() = delete;

    // Returns a token for RemoveHandler.
    static int AddHandler(Handler handler);
    // Returns once no other thread is inside the handler, and it is never called again. Called from
    // inside the handler itself, it does not wait for that call. Unknown tokens are ignored.
    static void RemoveHandler(int token);

    // Tells every handler of `error` (an exception the thread `threadName` caught at its top).
    static void Report(const std::string& threadName, std::exception_ptr error);
    // Runs `work`, reporting an exception that escapes it instead of letting it end the process.
    // Returns true when `work` returned normally.
    static bool RunThreadTop(const std::string& threadName, const std::function<void()>& work);
    // The text Report gives for `error`: the exception's type and message, and its stack trace (a
    // TracedError's own, else the stack of the catching thread).
    static std::string Describe(std::exception_ptr error);

    // Makes std::terminate tell the handlers (terminating) before the process ends. Idempotent.
    static void InstallTerminateHandler();
};

}  // namespace engine
