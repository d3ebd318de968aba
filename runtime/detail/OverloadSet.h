#pragma once
// The boundary between Lua and bound C++ code. Every bound member is an overload set: one or more
// invokers under one name. Dispatch is the lua_CFunction of every bound function; it asks the set to
// run (which converts the arguments, calls the C++ code and catches every exception inside its own
// frame) and raises the Lua error only after that frame is gone, so no C++ object is ever skipped by
// Lua's unwinding.

#include <lua.hpp>

#include <memory>
#include <string>
#include <vector>

#include "runtime/BindRecord.h"
#include "runtime/detail/ClassInfo.h"
#include "runtime/detail/Invoker.h"
#include "runtime/detail/Lifeline.h"

namespace lua::detail {

class OverloadSet {
public:
    Runtime* runtime = nullptr;
    Lifeline* life = nullptr;  // the runtime's, kept here for the call path
    ClassInfo* cls = nullptr;
    SetKind kind = SetKind::Method;
    std::string member;   // "Random"
    std::string display;  // "Util.Random", for messages
    std::vector<std::unique_ptr<Invoker>> overloads;

    // Runs the call. Returns the number of results pushed, or -1 with the error message pushed.
    int Invoke(lua_State* L, int first) const;

private:
    const Invoker& Choose(lua_State* L, int first) const {
        return overloads.size() == 1 ? *overloads.front() : ChooseAmong(L, first);
    }
    const Invoker& ChooseAmong(lua_State* L, int first) const;
};

// The lua_CFunction of bound functions; the arguments start at index First (2 after the object or
// the class table). Upvalue: the set (light userdata).
template <int First>
int Dispatch(lua_State* L);
// Runs an accessor found by __index/__newindex; raises its error here.
int CallAccessor(lua_State* L, const OverloadSet* set, int first);

}  // namespace lua::detail
