#pragma once
// The patterns of protobuf.c (`_pattern_*`): a message type and a list of its fields, from which the
// Lua half packs a message out of values in that order and unpacks one into them. Nested messages
// travel as their encodings, repeated fields as arrays. After `_pattern_delete` a pattern refuses.

struct lua_State;

namespace luamods::protobufc {

class PatternUserdata {
public:
    // Makes the metatable of patterns and adds the `_pattern_*` functions to the module table on top of
    // the stack.
    static void Register(lua_State* L);

    // Throws detail::ScriptFault unless argument `index` is a pattern.
    static void Check(lua_State* L, int index);
};

}  // namespace luamods::protobufc
