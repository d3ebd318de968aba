#pragma once
// The helper module "pb.slice" and its objects, `pb.Slice`: read cursors over a copy of wire data, with
// nested views (enter, leave, level) and unpacking by a format. pb.decode reads a slice's current view.

#include <lua.hpp>

#include <string_view>

namespace luamods::pb {

class PbSlice {
public:
    // The opening function of "pb.slice": returns the module table, which is also the metatable of
    // every slice.
    static int Open(lua_State* L);
    // The bytes of the current view of the slice at `index`; false when it is none.
    static bool ToView(lua_State* L, int index, std::string_view& data);
};

}  // namespace luamods::pb
