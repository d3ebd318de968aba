#pragma once
// What outlives a state: function references, pending routine waits and the looper hold a share of
// its lifeline and test `main` before they touch the state. `active` is the thread of the bound call
// that is running, so host→Lua calls made from inside it run on that thread, not on a suspended one.
// `thread` is the thread that made the state, the only one that may use it (see ThreadCheck.h).

#include <lua.hpp>

#include <thread>

namespace lua::detail {

class Runtime;

struct Lifeline {
    lua_State* main = nullptr;  // nullptr once the state is closed
    lua_State* active = nullptr;
    Runtime* runtime = nullptr;
    std::thread::id thread = std::this_thread::get_id();

    bool open() const { return main != nullptr; }
    lua_State* CallThread() const { return active ? active : main; }
};

}  // namespace lua::detail
