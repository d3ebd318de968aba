#pragma once
// The C++ side of every lua_CFunction the runtime installs. A C++ exception must never unwind through
// Lua, and a Lua error must never skip a C++ destructor, so each function runs its body through
// CatchInFrame (which turns any exception into a message pushed on the stack) and raises the Lua error
// with RaiseIfFailed only after that frame is gone:
//
//   int Entry(lua_State* L) { return RaiseIfFailed(L, CatchInFrame(L, "Util.Random", [&] { ... })); }

#include <cxxabi.h>
#include <lua.hpp>

#include <exception>
#include <string>
#include <utility>

#include "runtime/ScriptError.h"

namespace lua::detail {

// Pushes "chunk:line: message", the position being the script that called the running function.
inline void PushWithWhere(lua_State* L, const char* message) {
    luaL_where(L, 1);
    lua_pushstring(L, message);
    lua_concat(L, 2);
}

// Runs `body` (returning a result count). Returns that count, or -1 with the error message pushed when
// it threw. `name` names the function in the message of an exception that is not a std::exception.
template <class Body>
[[gnu::always_inline]] inline int CatchInFrame(lua_State* L, const char* name, Body&& body) {
    try {
        return std::forward<Body>(body)();
    } catch (const ScriptError& e) {
        // A script function called from the C++ code failed; its message already says where.
        lua_pushlstring(L, e.message().data(), e.message().size());
    } catch (const std::exception& e) {
        PushWithWhere(L, e.what());
    } catch (...) {
        // A Lua error thrown through this frame (LuaJIT unwinds with a foreign exception) goes on.
        if (!abi::__cxa_current_exception_type()) throw;
        PushWithWhere(L, ("unknown C++ exception in '" + std::string(name) + "'").c_str());
    }
    return -1;
}

// Raises the error CatchInFrame left on the stack, or passes the result count through.
inline int RaiseIfFailed(lua_State* L, int results) {
    if (results < 0) return lua_error(L);
    return results;
}

}  // namespace lua::detail
