#pragma once
// A counted reference to a script function, held by host components that call back into scripts.
// Copies share one registry reference; it is given up when the last copy goes (or is released). The
// reference is alive while it is set and its state is open.
//
//   if (onDone.IsAlive()) onDone.Call(true, "ok");   // may throw lua::ScriptError
//
// Call converts its arguments through lua::Value (the binder's rules) and returns every result.
// Main thread only, like the state.

#include <memory>
#include <span>
#include <string>
#include <vector>

struct lua_State;

namespace lua {

class ScriptRef;
class Value;

namespace detail {
struct Lifeline;
struct FunctionRef;
}  // namespace detail

class Function {
public:
    Function() = default;

    // Set, not released, and its state still open.
    bool IsAlive() const;
    explicit operator bool() const { return IsAlive(); }
    // Drops this copy's share; this copy is no longer alive (other copies are unaffected).
    void Release() { _ref.reset(); }

    // Calls the function with `args` and returns all of its results. A script error comes back as
    // lua::ScriptError with the script's message and traceback; a call on a reference that is not alive
    // throws ScriptError of kind Host.
    template <class... A>
    std::vector<Value> Call(const A&... args) const;
    std::vector<Value> CallWith(std::span<const Value> args) const;
    // The same, with each result kept as the script's very value (a table stays that table).
    template <class... A>
    std::vector<ScriptRef> CallForReferences(const A&... args) const;
    std::vector<ScriptRef> CallForReferencesWith(std::span<const Value> args) const;

    // True when both refer to the same Lua value (false when either is not alive).
    bool SameAs(const Function& other) const;

    // Internal entry for the binder: `push` pushes the arguments and returns their count; `read` sees the
    // results on the stack (indices first .. first+count-1) before they are popped. Either may throw;
    // the stack is restored.
    using ArgPusher = int (*)(void* context, lua_State* L);
    using ResultReader = void (*)(void* context, lua_State* L, int first, int count);
    void CallRaw(ArgPusher push, void* pushContext, ResultReader read, void* readContext) const;

    // Internal: a reference to the value at `index` (a function, or anything callable); `name` is what
    // messages call it (State::GetFunction gives the dotted name), otherwise where it was defined.
    static Function FromStack(lua_State* L, int index, std::string name = {});
    // Internal: pushes the referenced value onto `L`; false (nothing pushed) if not alive.
    bool Push(lua_State* L) const;
    // Internal: the state it belongs to.
    const detail::Lifeline* lifeline() const;

private:
    std::shared_ptr<detail::FunctionRef> _ref;
};

}  // namespace lua

// Value and Function refer to each other; Value.h defines Call once both are complete.
#include "runtime/Value.h"
