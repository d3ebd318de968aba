#include "runtime/StackGuard.h"

#include <cassert>
#include <string>

#include "engine/core/Debug.h"

namespace lua {

void StackGuard::ReportUnbalanced() {
    const int top = lua_gettop(_L);
    assert(top == _expected && "unbalanced Lua stack");
    engine::Debug::LogError("Lua stack unbalanced: expected " + std::to_string(_expected) + " values, found " +
                            std::to_string(top));
    if (top > _expected) lua_settop(_L, _expected);
}

}  // namespace lua
