#pragma once
// Converts between Lua tables and protocol-buffer wire data for the loaded types. One codec serves one
// call of pb.encode or pb.decode; it keeps stack indices of the state's Lua side (the interned names and
// the hook and default tables) and raises Lua errors for bad values and bad data, so it holds nothing
// that needs a destructor.

#include <lua.hpp>

#include <cstdint>
#include <string_view>

#include "luamods/pb/PbOptions.h"
#include "luamods/pb/PbType.h"
#include "luamods/pb/WireBuffer.h"
#include "luamods/pb/WireReader.h"

namespace luamods::pb {

class PbCodec {
public:
    // The slots of a state's environment table. The last two hold the metatables that decoded maps and
    // arrays get, or nil.
    enum Slot {
        Names = 1, Defaults = 2, DecodeHooks = 3, EncodeHooks = 4, MapMetatable = 5, ArrayMetatable = 6,
        Constructors = 7,  // by a type's name slot: the Lua function that makes its decoded table
    };
    // The most fields (and oneofs) a message may have for its decoded table to come from a constructor.
    static constexpr std::size_t kMaxConstructorFields = 150;
    static constexpr int kMaxDepth = 100;

    // `envIndex` is the absolute index of the state's environment table.
    PbCodec(lua_State* L, const PbOptions& options, int envIndex);

    // Appends the message at `tableIndex` to `out`.
    void Encode(const PbType& type, int tableIndex, WireBuffer& out);
    // Pushes the decoded message; into the table at `intoIndex` when it is not 0.
    void Decode(const PbType& type, std::string_view data, int intoIndex);
    // Pushes the table of defaults of `type` (made once and kept in the environment).
    void PushDefaults(const PbType& type);
    // Pushes the Lua value of a field's default text, or nil.
    void PushDefaultValue(const PbField& field);

    // Reads an integer argument: a number, or a '#'-prefixed decimal or 0x-hexadecimal string.
    static bool ToInteger(lua_State* L, int index, std::int64_t& value);
    // Pushes a 64-bit value as the int64 option says.
    static void PushInt64(lua_State* L, PbOptions::Int64 mode, std::uint64_t value, bool isSigned);

private:
    void EncodeFields(const PbType& type, int tableIndex, WireBuffer& out, int depth);
    void EncodeField(const PbField& field, int valueIndex, WireBuffer& out, int depth, bool implicitPresence);
    void EncodeValue(const PbField& field, int valueIndex, WireBuffer& out, int depth, bool skipZero);
    bool EncodeScalar(const PbField& field, int valueIndex, WireBuffer& out, bool skipZero);
    void EncodeMapEntry(const PbField& field, int keyIndex, int valueIndex, WireBuffer& out, int depth);
    std::int64_t CheckInteger(const PbField& field, int index, bool wide);
    double CheckNumber(const PbField& field, int index);
    std::int32_t CheckEnum(const PbField& field, int index);
    int ApplyEncodeHook(const PbType& type, int valueIndex);

    // A group (`group` its field number, not 0) ends at its end-of-group tag, a message at the end of `in`.
    void DecodeMessage(const PbType& type, WireReader& in, int depth, int intoIndex, std::uint64_t group = 0);
    // Reads one occurrence of `field` into `target`: the message table, or, with `intoSlot`, the stack slot
    // that holds the field's value until the constructor makes the table.
    void DecodeField(const PbField& field, unsigned wire, WireReader& in, int target, int depth, bool intoSlot);
    void PushConstructor(const PbType& type);
    void PushValue(const PbField& field, WireReader& in, int depth);
    static int PackedCount(const PbField& field, const WireReader& in);
    static int RepeatedCount(const PbField& field, unsigned wire, const WireReader& in);
    void DecodeMapEntry(const PbField& field, std::string_view entry, int mapIndex, int depth);
    void PushEnum(const PbType* type, std::int32_t number);
    void AddDefaultMessages(const PbType& type, int tableIndex, std::uint64_t seen, int depth);
    bool CallDecodeHook(const PbType& type);
    void PushZero(const PbField& field, int depth);
    void NewContainer(const PbField& field, int arraySize);
    PbOptions::Defaults Defaulting(const PbType& type) const;
    void ApplyDefaults(const PbType& type, int tableIndex, const std::uint64_t* seen);
    void ApplyDecodeHook(const PbType& type);

    void PushName(int slot) { lua_rawgeti(_L, _names, slot); }
    [[noreturn]] void Fail(const char* what, const PbField* field);
    // A value of `field` in the wire type `wire`, which is not the field's, at the reader.
    [[noreturn]] void WireMismatch(const PbField& field, unsigned wire, const WireReader& in);
    [[noreturn]] void Truncated(const PbField* field) { Fail("truncated or malformed data", field); }

    lua_State* _L;
    const PbOptions& _options;
    int _env;
    int _names;
    std::size_t _base = 0;  // the size of the output before this call wrote anything
    const char* _dataBegin = nullptr;
    int _mapMetatable = 0;    // stack indices while decoding; 0 for none
    int _arrayMetatable = 0;
    int _constructors = 0;
    // The types of the empty messages being made for absent message fields (decode_default_message),
    // innermost first: a type already on it gets none, so that a recursive type ends.
    struct DefaultChain {
        const PbType* type;
        const DefaultChain* outer;
    };
    const DefaultChain* _defaultChain = nullptr;
};

}  // namespace luamods::pb
