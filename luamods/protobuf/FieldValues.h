#pragma once
// Moves values between the Lua stack and the fields of a dynamic message, for the readers, writers,
// patterns and table decoding of protobuf.c. Writing checks the value against the field (its type, its
// range, an enum's declared values) and throws detail::ScriptFault naming the field, so every function
// here is called inside a detail::Entry. 64-bit integers that a Lua number cannot hold exactly travel
// as 8-byte little-endian strings.

#include <google/protobuf/descriptor.h>
#include <google/protobuf/message.h>

#include <cstdint>

#include "luamods/protobuf/SchemaEnvironment.h"

struct lua_State;

namespace luamods::protobufc {

class FieldValues {
public:
    // Each sets a singular field, or adds an element to a repeated one, from the value at `index`.
    // An integer field takes a number, an 8-byte string or a decimal text; a bool also a boolean; an
    // enum the number of a value.
    static void WriteInteger(lua_State* L, int index, google::protobuf::Message& message,
                             const google::protobuf::FieldDescriptor* field);
    static void WriteReal(lua_State* L, int index, google::protobuf::Message& message,
                          const google::protobuf::FieldDescriptor* field);
    // A string or bytes field; an enum by the name of a value.
    static void WriteString(lua_State* L, int index, google::protobuf::Message& message,
                            const google::protobuf::FieldDescriptor* field);
    // Any field, as its type says; a nested message given as its encoding (patterns carry nested
    // messages that way).
    static void WriteAny(lua_State* L, int index, SchemaEnvironment& env, google::protobuf::Message& message,
                         const google::protobuf::FieldDescriptor* field);

    static void PushEightBytes(lua_State* L, std::uint64_t value);
    // Pushes element `index` of a repeated field, or the value of a singular one (present or default).
    // Bools become booleans and enums their names when `names`, numbers otherwise; nested messages are
    // not handled here.
    static void PushScalar(lua_State* L, const google::protobuf::Message& message,
                           const google::protobuf::FieldDescriptor* field, int index, bool names);
    // Pushes the encoding of `message`.
    static void PushEncoded(lua_State* L, const google::protobuf::Message& message);

    // Element `index` of a repeated message field, or the message of a singular one.
    static const google::protobuf::Message& Nested(const google::protobuf::Message& message,
                                                   const google::protobuf::FieldDescriptor* field, int index);
    // The elements of a repeated field; 1 or 0 for a singular one, as it is present or not.
    static int Count(const google::protobuf::Message& message, const google::protobuf::FieldDescriptor* field);
};

}  // namespace luamods::protobufc
