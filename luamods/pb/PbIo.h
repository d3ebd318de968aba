#pragma once
// The helper module "pb.io": binary reads of a file or standard input, and writes of strings, buffers
// and slices to standard output or a file. Failures give nil and a message naming the file.

#include <lua.hpp>

namespace luamods::pb {

class PbIo {
public:
    // The opening function of "pb.io": returns the module table.
    static int Open(lua_State* L);
};

}  // namespace luamods::pb
