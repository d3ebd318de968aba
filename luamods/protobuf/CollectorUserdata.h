#pragma once
// The collectors of protobuf.c (`_gc`): what the Lua half keeps for the life of an environment and hands
// the readers and patterns it makes (`_add_rmessage`, `_add_pattern`). Every object here is collected
// on its own, so a collector only keeps its environment alive and checks what it is handed.

struct lua_State;

namespace luamods::protobufc {

class CollectorUserdata {
public:
    // Makes the metatable of collectors and adds `_gc`, `_add_rmessage` and `_add_pattern` to the module
    // table on top of the stack.
    static void Register(lua_State* L);
};

}  // namespace luamods::protobufc
