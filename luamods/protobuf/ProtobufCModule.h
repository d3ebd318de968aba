#pragma once
// The C module "protobuf.c": what the Lua half of a protocol-buffer binding calls to register compiled
// schemas and to encode and decode messages. Scripts ship that Lua half (protobuf.lua) and reach this
// module through require("protobuf.c"); the host opens it in its order (lua::State::OpenLibs).
//
// Objects scripts get are userdata that keep their environment alive: an environment (`_env_new`),
// readers of decoded messages (`_rmessage_*`), writers of messages being encoded (`_wmessage_*`) and
// field patterns (`_pattern_*`). Bad arguments, unknown fields, values out of a field's range and
// writes or reads after a `_delete` are Lua errors with a message naming the field or the type;
// input that does not decode gives false or nil and a message for `_last_error`, as the Lua half
// expects. 64-bit integers that a Lua number cannot hold exactly travel as 8-byte little-endian
// strings, in both directions. Each kind of object has its own class, which registers its functions:
// EnvironmentUserdata, ReaderUserdata, WriterUserdata, CollectorUserdata and PatternUserdata.

struct lua_State;

namespace luamods::protobufc {

class ProtobufCModule {
public:
    // The opening function: returns the module's table of functions (and leaves no global behind).
    static int Open(lua_State* L);
};

}  // namespace luamods::protobufc

extern "C" int luaopen_protobuf_c(lua_State* L);
