#pragma once
// The writers of protobuf.c (`_wmessage_*`): a message being encoded and the writers of its nested
// messages, which share one tree and keep their environment alive. A writer sets fields by name (a
// repeated field gets one more element a call) and gives the encoding as a buffer pointer and length
// or as a string. After `_wmessage_delete` of the outermost writer, every writer of the tree refuses.

struct lua_State;

namespace luamods::protobufc {

class WriterUserdata {
public:
    // Makes the metatable of writers and adds the `_wmessage_*` functions to the module table on top of
    // the stack.
    static void Register(lua_State* L);
};

}  // namespace luamods::protobufc
