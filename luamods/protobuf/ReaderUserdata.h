#pragma once
// The readers of protobuf.c (`_rmessage_*`): a decoded message and the readers of its nested messages,
// which share one tree and keep their environment alive. A reader reads fields by name; a repeated
// field takes an element index, and an element past the end reads as nothing. After `_rmessage_delete`
// of the outermost reader, every reader of the tree refuses to read.

struct lua_State;

namespace luamods::protobufc {

class ReaderUserdata {
public:
    // Makes the metatable of readers and adds the `_rmessage_*` functions to the module table on top of
    // the stack.
    static void Register(lua_State* L);

    // Throws detail::ScriptFault unless argument `index` is a reader.
    static void Check(lua_State* L, int index);
};

}  // namespace luamods::protobufc
