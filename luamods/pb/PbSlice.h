#pragma once
// The helper module "pb.slice" and its objects, `pb.Slice`: read cursors over a copy of wire data, with
// nested views (enter, leave, level) and unpacking by a format. pb.decode reads a slice's current view.

#include <lua.hpp>

#include <cstddef>
#include <string_view>

namespace luamods::pb {

class PbSlice {
public:
    // The opening function of "pb.slice": returns the module table, which is also the metatable of
    // every slice.
    static int Open(lua_State* L);
    // The bytes of the current view of the slice at `index`; false when it is none.
    static bool ToView(lua_State* L, int index, std::string_view& data);
    // Where in a slice's userdata the fast path finds the data pointer and the current view's read
    // position and end (offsets into that data).
    struct Layout {
        std::size_t data, pos, end;
    };
    static Layout ViewLayout();
    // Pushes a new slice over a copy of `data`.
    static void PushNew(lua_State* L, std::string_view data);
    static constexpr const char* kType = "pb.Slice";
};

}  // namespace luamods::pb
