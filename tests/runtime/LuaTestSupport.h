#pragma once
// Shared by the runtime tests: a state fixture, a recorder of engine log entries, and helpers that run
// a Lua snippet and give back its result or its error message.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "runtime/ScriptError.h"
#include "runtime/State.h"
#include "runtime/Value.h"

namespace lua::testing {

// Records every engine log entry while it lives (and keeps the terminal quiet).
class LogRecorder {
public:
    LogRecorder() : _echo(engine::Debug::Echo()) { engine::Debug::SetEcho(false); }
    ~LogRecorder() { engine::Debug::SetEcho(_echo); }

    const std::vector<engine::LogEntry>& entries() const { return _entries; }
    // The entries of `type` whose message contains `text`.
    std::vector<engine::LogEntry> Find(engine::LogType type, const std::string& text = {}) const {
        std::vector<engine::LogEntry> found;
        for (const auto& e : _entries)
            if (e.type == type && e.condition.find(text) != std::string::npos) found.push_back(e);
        return found;
    }

private:
    bool _echo;
    std::vector<engine::LogEntry> _entries;
    engine::ScopedLogListener _listener{[this](const engine::LogEntry& e) { _entries.push_back(e); }};
};

// Whether a call's time budget can stop a loop of pure script code in this build. ThreadSanitizer holds
// a thread's asynchronous signals back until it enters an intercepted function, so the profiler tick
// that stops a call never reaches JIT-compiled code there; loops that call into the host still stop.
inline constexpr bool kPureScriptLoopsInterruptible =
#if defined(__SANITIZE_THREAD__)
    false;
#else
    true;
#endif

// The first result of `code` (a chunk that returns something).
inline Value Eval(State& state, const std::string& code) {
    auto results = state.DoString(code);
    return results.empty() ? Value() : results.front();
}

// The error message of `code`, run under pcall; "" when it succeeds.
inline std::string ErrorOf(State& state, const std::string& code) {
    auto results = state.DoString("local ok, message = pcall(function() " + code +
                                  " end)\nif ok then return '' end\nreturn tostring(message)");
    return results.at(0).AsString();
}

}  // namespace lua::testing
