#pragma once
// The invoker of a free-form function that reads its own arguments.

#include <lua.hpp>

#include <utility>

#include "runtime/detail/Invoker.h"
#include "runtime/detail/OverloadSet.h"

namespace lua::detail {

// A function that reads its own arguments: int(lua_State*), returning its result count. It reports
// failures by throwing, never with lua_error.
template <class Fn>
class RawInvoker final : public Invoker {
public:
    explicit RawInvoker(Fn fn) : _fn(std::move(fn)) {}
    int Call(lua_State* L, const OverloadSet&, int) const override { return _fn(L); }
    bool Accepts(lua_State*, int, int, bool) const override { return true; }

private:
    Fn _fn;
};

}  // namespace lua::detail
