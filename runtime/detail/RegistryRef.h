#pragma once
// One registry reference to a Lua value, shared by the copies of a lua::Function or a lua::ScriptRef;
// the value is let go (luaL_unref) when the last copy goes, if its state is still open.

#include <lua.hpp>

#include <memory>
#include <string>

#include "runtime/detail/Lifeline.h"
#include "runtime/detail/ThreadCheck.h"

namespace lua::detail {

struct RegistryRef {
    RegistryRef(std::shared_ptr<Lifeline> l, int r, std::string n) : life(std::move(l)), ref(r), name(std::move(n)) {}
    ~RegistryRef() {
        AssertStateThread(*life);
        if (life->open()) luaL_unref(life->CallThread(), LUA_REGISTRYINDEX, ref);
    }
    RegistryRef(const RegistryRef&) = delete;
    RegistryRef& operator=(const RegistryRef&) = delete;

    // Whether both refer to one Lua value (rawequal), which needs both to be of one open state.
    bool SameValue(const RegistryRef& other) const {
        if (life != other.life || !life->open()) return false;
        if (this == &other) return true;
        lua_State* L = life->CallThread();
        lua_rawgeti(L, LUA_REGISTRYINDEX, ref);
        lua_rawgeti(L, LUA_REGISTRYINDEX, other.ref);
        const bool same = lua_rawequal(L, -1, -2) != 0;
        lua_pop(L, 2);
        return same;
    }

    std::shared_ptr<Lifeline> life;
    int ref;
    std::string name;  // for messages; empty when the value has none
};

}  // namespace lua::detail
