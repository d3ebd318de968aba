#pragma once
// The environments of protobuf.c (`_env_new`): userdata that own a SchemaEnvironment, shared with the
// readers, writers and patterns made from it. Scripts register compiled schemas in one, ask it about
// types, fields and enum values, read its last error and decode messages into tables (`_decode`).

#include <memory>

#include "luamods/protobuf/SchemaEnvironment.h"

struct lua_State;

namespace luamods::protobufc {

class EnvironmentUserdata {
public:
    // Makes the metatable of environments and adds `_env_new`, `_env_register`, `_env_type`,
    // `_env_enum_id`, `_last_error` and `_decode` to the module table on top of the stack.
    static void Register(lua_State* L);

    // The environment at argument `index`; anything else throws detail::ScriptFault.
    static SchemaEnvironment& Check(lua_State* L, int index);
    static std::shared_ptr<SchemaEnvironment> CheckShared(lua_State* L, int index);
};

}  // namespace luamods::protobufc
