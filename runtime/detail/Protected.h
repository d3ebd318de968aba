#pragma once
// The one protected entry of host→Lua calls: a message handler that keeps the traceback apart from the
// message, and the conversion of a failed call into lua::ScriptError. Also the dotted-name lookup used
// by State::GetFunction, CallFunction and CallMethod.

#include <lua.hpp>

#include <string_view>

#include "runtime/ScriptError.h"

namespace lua::detail {

// The message handler: turns the error into a string and stores the traceback for TakeError.
int TracebackHandler(lua_State* L);

// The error of a failed lua_pcall/lua_resume whose message is on top of `L` (left there). A call the
// state's CallWatch interrupted gives kind Interrupted with the watch's message.
ScriptError TakeError(lua_State* L, int status);

// Keeps the traceback of `thread` for the next TakeError on `L`, as the handler does for a failing call
// (for an error taken from a coroutine).
void KeepTraceback(lua_State* L, lua_State* thread);

// The protected entry of every host→Lua call: calls the function below the `argumentCount` values on
// top of `L` with the traceback handler at `handlerIndex`; its results take their place. A failure
// throws lua::ScriptError with the script's message and traceback (the stack is the caller's to restore).
inline void ProtectedCall(lua_State* L, int handlerIndex, int argumentCount, int resultCount = LUA_MULTRET) {
    if (const int status = lua_pcall(L, argumentCount, resultCount, handlerIndex); status != 0)
        throw TakeError(L, status);
}

// Looks up "A.B.c" through nested tables from the globals. When the value is a function or callable it
// ends up on top of the stack (above the tables it was found in; the caller restores the stack) and
// its index is returned; otherwise the stack is left as it was and the result is 0. Tables with an
// __index metamethod are consulted through it, protected: a failing metamethod counts as not found.
int PushDotted(lua_State* L, int handlerIndex, std::string_view name);
// The same without the raw two-step lookup of "Module.function" that PushDotted tries first, for a
// caller that has just tried it with its own keys.
int PushDottedGeneral(lua_State* L, int handlerIndex, std::string_view name);

}  // namespace lua::detail
