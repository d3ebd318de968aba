#pragma once
// The error a host→Lua call reports: the script's message and the Lua traceback at the point of failure.
// `kind` tells a script failure (syntax, runtime, missing file, memory) from a failure of the host's
// own call (a released function, a closed state, an argument that cannot be converted), and both from
// a call the host stopped (over its time budget, or interrupted on request; see State::SetCallBudget).

#include <stdexcept>
#include <string>

#include "engine/core/Debug.h"

namespace lua {

class ScriptError : public std::runtime_error, public engine::TracedError {
public:
    enum class Kind { Runtime, Syntax, NotFound, Memory, Host, Interrupted };

    ScriptError(Kind kind, const std::string& message, std::string traceback = {});

    Kind kind() const { return _kind; }
    const std::string& message() const { return _message; }
    const std::string& traceback() const { return _traceback; }
    // True when the script failed, false when the host's call itself was at fault or the host stopped it.
    bool IsScriptFailure() const { return _kind != Kind::Host && _kind != Kind::Interrupted; }
    bool IsInterruption() const { return _kind == Kind::Interrupted; }

    std::string StackTrace() const override { return _traceback; }

private:
    Kind _kind;
    std::string _message;
    std::string _traceback;
};

}  // namespace lua
