#pragma once
// The Lua module "pb": loading compiled schemas, pb.encode / pb.decode between tables and wire data, the
// type queries, options, hooks and states; and its helper modules "pb.slice", "pb.buffer", "pb.conv"
// and "pb.io", which opening "pb" makes requirable.

struct lua_State;

extern "C" int luaopen_pb(lua_State* L);
