#pragma once
// The helper module "pb.buffer" and its objects, `pb.Buffer`: growable byte buffers that scripts write
// wire data into (pack with a format, reset, result, tohex). pb.encode writes into one when given it.

#include <lua.hpp>

#include "luamods/pb/WireBuffer.h"

namespace luamods::pb {

class PbBuffer {
public:
    // The opening function of "pb.buffer": returns the module table, which is also the metatable of
    // every buffer.
    static int Open(lua_State* L);
    // The buffer at `index`, or nullptr when it is none.
    static WireBuffer* To(lua_State* L, int index);
    // Pushes a new, empty buffer and returns it.
    static WireBuffer* New(lua_State* L);
    static constexpr const char* kType = "pb.Buffer";
};

}  // namespace luamods::pb
