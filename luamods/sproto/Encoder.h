#pragma once
// Encodes a script's table as a sproto struct. The output grows in a Lua userdata that the encoder
// keeps on the stack, and the encoder holds nothing that needs a destructor, so that a bad value can
// end the call with a Lua error at any depth.

#include <cstddef>
#include <cstdint>

#include "luamods/sproto/Schema.h"

struct lua_State;

namespace sproto {

class Encoder {
public:
    // Pushes the encoding of the table at `tableIndex` as `type`; raises a Lua error naming the field
    // for a value that does not fit its field.
    static void Encode(lua_State* L, const Schema::Type& type, int tableIndex);

    // Structs nest at most this deep, in both directions (a table that holds itself ends here).
    static constexpr int kMaxDepth = 128;

private:
    Encoder(lua_State* L, int bufferIndex);

    void Struct(const Schema::Type& type, int tableIndex, int depth);
    // Writes the value on top of the stack; returns the field entry (0 for a data item).
    std::uint32_t Value(const Schema::Type& type, const Schema::Field& field, int depth);
    void Array(const Schema::Type& type, const Schema::Field& field, int tableIndex, int depth);
    void Scalar(const Schema::Type& type, const Schema::Field& field, int index, int depth);
    std::int64_t Integer(const Schema::Type& type, const Schema::Field& field, int index);
    [[noreturn]] void Fail(const Schema::Type& type, const Schema::Field& field, const char* what, int index);

    std::uint8_t* Reserve(std::size_t bytes);  // makes room for `bytes` more; returns the end
    std::size_t BeginItem();                   // a data item's length, filled in by EndItem
    void EndItem(std::size_t at);

    lua_State* _L;
    int _bufferIndex;
    std::uint8_t* _data = nullptr;
    std::size_t _size = 0;
    std::size_t _capacity = 0;
};

}  // namespace sproto
