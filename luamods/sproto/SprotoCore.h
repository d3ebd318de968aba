#pragma once
// The opening function of sproto.core, the C half that the scripts' sproto.lua calls into. It returns
// the module table:
//
//   newproto(bin)              a schema from its binary form (a pointer; freed only by deleteproto)
//   deleteproto(sp)            frees it; later uses of it or its types are errors
//   dumpproto(sp)              prints its types and protocols
//   saveproto(sp, slot)        keeps it in a process-wide slot (0 to 15) ...
//   loadproto(slot)            ... from which any state takes it
//   querytype(sp, name)        a type, or nil
//   protocol(sp, tag or name)  name or tag, request type, response type (a null pointer for a
//                              protocol declared "response nil"); nothing when there is no such protocol
//   encode(st, table)          the message
//   decode(st, msg [, table])  the table and the bytes the message took; msg may be a pointer and a size
//   pack(msg), unpack(msg)     the zero packing (each also takes a pointer and a size)
//   default(st)                a table of the type's default values

struct lua_State;

extern "C" int luaopen_sproto_core(lua_State* L);
