#pragma once
// The engine log: log, warning, error and exception entries, each with a stack trace, echoed to the
// terminal and raised as the log-message event. Callable from any thread; listeners run on the thread
// that logged, with no lock of the log held, so several threads may be inside one listener at once.
// A listener may log (that entry reaches the other listeners, not itself) and may remove listeners,
// itself included. A message or trace longer than kMaxMessageBytes is cut there (at a character's
// start) and says how long it was: what scripts hand in (a name, a text) may be of any size.

#include <cstddef>
#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

enum class LogType { Error = 0, Assert = 1, Warning = 2, Log = 3, Exception = 4 };

const char* LogTypeName(LogType type);

struct LogEntry {
    LogType type = LogType::Log;
    std::string condition;   // the message
    std::string stackTrace;  // a script traceback or the native call stack
};

// An error that knows where it came from; the engine log uses its trace for exception entries.
class TracedError {
public:
    virtual ~TracedError() = default;
    virtual std::string StackTrace() const = 0;
};

class Debug {
public:
    using Listener = std::function<void(const LogEntry&)>;
    static constexpr std::size_t kMaxMessageBytes = 16 * 1024;

    static void Log(std::string_view message);
    static void LogWarning(std::string_view message);
    static void LogError(std::string_view message);
    static void LogException(const std::exception& error);
    static void LogException(std::exception_ptr error);
    static void Write(LogEntry entry);

    // The log-message event. Returns a token for RemoveLogListener.
    static int AddLogListener(Listener listener);
    // Unsubscribes. Returns once no other thread is inside the listener, and it is never called again,
    // so what it refers to may go right after. Called from inside the listener itself, it does not
    // wait for that call. Unknown tokens are ignored.
    static void RemoveLogListener(int token);

    // Whether entries are echoed to standard error (on by default).
    static void SetEcho(bool echo);
    static bool Echo();

    // The native call stack of the calling thread, one frame a line.
    static std::string CaptureStackTrace(int skip = 1);
};

// Subscribes for its lifetime; the destructor returns once no other thread is inside the listener.
class ScopedLogListener {
public:
    explicit ScopedLogListener(Debug::Listener listener) : _token(Debug::AddLogListener(std::move(listener))) {}
    ~ScopedLogListener() { Debug::RemoveLogListener(_token); }
    ScopedLogListener(const ScopedLogListener&) = delete;
    ScopedLogListener& operator=(const ScopedLogListener&) = delete;

private:
    int _token;
};

}  // namespace engine
