#pragma once
// The one protected entry of host→Lua calls: a message handler that keeps the traceback apart from the
// message, and the conversion of a failed call into lua::ScriptError. Also the dotted-name lookup used
// by State::GetFunction and State::CallFunction.

#include <lua.hpp>

#include <string_view>

#include "runtime/ScriptError.h"

namespace lua::detail {

// The message handler: turns the error into a string and stores the traceback for TakeError.
int TracebackHandler(lua_State* L);

// The error of a failed lua_pcall/lua_resume whose message is on top of `L` (left there).
ScriptError TakeError(lua_State* L, int status);

// Looks up "A.B.c" through nested tables from the globals; pushes the value and returns true when it
// is a function or callable, otherwise pushes nothing and returns false. Tables with an __index
// metamethod are consulted through it, protected: a failing metamethod counts as not found.
bool PushDotted(lua_State* L, int handlerIndex, std::string_view name);

}  // namespace lua::detail
