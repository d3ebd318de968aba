#pragma once
// Decodes a sproto struct into a script's table. Every length is checked against the bytes that are
// left before it is used, nesting is bounded, and the decoder holds nothing that needs a destructor,
// so that a malformed message ends the call with a Lua error wherever it is found.

#include <cstddef>
#include <cstdint>

#include "luamods/sproto/Schema.h"

struct lua_State;

namespace sproto {

class Decoder {
public:
    // Decodes `size` bytes as `type` into the table at `tableIndex`; returns the bytes the struct took
    // (a message may be followed by other bytes, such as the padding of unpacking).
    static std::size_t Decode(lua_State* L, const Schema::Type& type, const std::uint8_t* data, std::size_t size,
                              int tableIndex);

    // Pushes a table with the default value of every field of `type`: 0, false, "", an empty table for
    // an array and, for a struct, a table that names its type in `__type`.
    static void PushDefaults(lua_State* L, const Schema::Type& type);

    static constexpr int kMaxDepth = 128;

private:
    explicit Decoder(lua_State* L) : _L(L) {}

    std::size_t Struct(const Schema::Type& type, const std::uint8_t* data, std::size_t size, int tableIndex, int depth);
    void Value(const Schema::Type& type, const Schema::Field& field, const std::uint8_t* data, std::size_t size, int depth);
    void Array(const Schema::Type& type, const Schema::Field& field, const std::uint8_t* data, std::size_t size, int depth);
    void PushInteger(const Schema::Field& field, std::int64_t v);
    [[noreturn]] void Fail(const Schema::Type& type, const Schema::Field* field, const char* what);

    lua_State* _L;
};

}  // namespace sproto
