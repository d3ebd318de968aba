#pragma once
// Checks that a scope leaves the Lua stack as it found it (plus `delta` values). An unbalanced stack is
// a bug: debug builds stop at the assertion; other builds log it and drop the surplus values.
//
//   lua::StackGuard guard(L);
//   ... push, call, pop ...
//   // the destructor checks

#include <lua.hpp>

namespace lua {

class StackGuard {
public:
    explicit StackGuard(lua_State* L, int delta = 0) : _L(L), _expected(lua_gettop(L) + delta) {}
    ~StackGuard();
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

    bool Balanced() const { return lua_gettop(_L) == _expected; }
    int Expected() const { return _expected; }

private:
    lua_State* _L;
    int _expected;
};

}  // namespace lua
