#pragma once
// One C++ callable behind a bound member, with its Lua-facing signature.

#include <lua.hpp>

#include "runtime/BindRecord.h"

namespace lua::detail {

class OverloadSet;

class Invoker {
public:
    virtual ~Invoker() = default;
    // Converts the arguments (the first at Lua index `first`), calls, pushes the results and returns
    // their count. Throws on any failure.
    virtual int Call(lua_State* L, const OverloadSet& set, int first) const = 0;
    // Whether `count` arguments from `first` fit this overload (count and types); `exact` asks for a fit
    // without loss (see Arg.h).
    virtual bool Accepts(lua_State* L, int first, int count, bool exact) const = 0;

    BindRecord::Overload signature;
};

}  // namespace lua::detail
