#pragma once
// The helper module "pb.conv": the integer and floating-point conversions of the wire format (32-bit
// signedness, zigzag encoding, the bits of floats and doubles), as plain functions.

#include <lua.hpp>

namespace luamods::pb {

class PbConv {
public:
    // The opening function of "pb.conv": returns the module table.
    static int Open(lua_State* L);
};

}  // namespace luamods::pb
