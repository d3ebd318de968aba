#pragma once
// Keeps the Lua stack in order over a scope, in one of two ways:
//
//   lua::StackGuard guard(L);                          // checks: the scope leaves the stack as it found
//   ... push, call, pop ...                            // it (plus `delta` values); the destructor checks
//
//   auto restore = lua::StackGuard::Restoring(L);      // restores: the top goes back to where it was on
//   ... push, call; may throw ...                      // every way out (host→Lua calls, whose error
//                                                      // paths leave values behind)
//
// An unbalanced stack under a checking guard is a bug: debug builds stop at the assertion; other builds
// log it and drop the surplus values.

#include <lua.hpp>

namespace lua {

class StackGuard {
public:
    explicit StackGuard(lua_State* L, int delta = 0) : _L(L), _expected(lua_gettop(L) + delta), _restore(false) {}
    static StackGuard Restoring(lua_State* L) { return StackGuard(L, lua_gettop(L), true); }
    ~StackGuard() {
        if (_restore) lua_settop(_L, _expected);
        else if (lua_gettop(_L) != _expected) ReportUnbalanced();
    }
    StackGuard(const StackGuard&) = delete;
    StackGuard& operator=(const StackGuard&) = delete;

    bool Balanced() const { return lua_gettop(_L) == _expected; }
    // The top the scope must end with (a restoring guard: the top it started with).
    int Expected() const { return _expected; }

private:
    StackGuard(lua_State* L, int top, bool restore) : _L(L), _expected(top), _restore(restore) {}
    void ReportUnbalanced();

    lua_State* _L;
    int _expected;
    bool _restore;
};

}  // namespace lua
