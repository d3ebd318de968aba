#include "runtime/detail/ArrayShape.h"

#include <cmath>
#include <cstdio>

namespace lua::detail {

std::string ArrayShape::SparseText() const {
    char text[160];
    std::snprintf(text, sizeof text,
                  "a table with highest index %.0f and %zu item%s is too sparse for an array", highest, items,
                  items == 1 ? "" : "s");
    return text;
}

ArrayShape ScanArray(lua_State* L, int index) {
    ArrayShape shape;
    lua_pushnil(L);
    while (lua_next(L, index)) {
        lua_pop(L, 1);
        const double key = lua_type(L, -1) == LUA_TNUMBER ? lua_tonumber(L, -1) : 0;
        if (key >= 1 && std::floor(key) == key) {
            ++shape.items;
            if (key > shape.highest) shape.highest = key;
        } else {
            shape.onlyIndices = false;
        }
    }
    return shape;
}

}  // namespace lua::detail
