#pragma once
// One loaded message or enum type. Fields are kept in field-number order; `FieldByNumber` is a direct
// index for the small numbers messages normally use.

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "luamods/pb/PbField.h"

namespace luamods::pb {

struct PbEnumValue {
    std::string name;
    std::int32_t number = 0;
    int nameSlot = 0;
};

struct PbType {
    enum class Kind : std::uint8_t { Message, Enum, Map };

    std::string name;      // fully qualified, with a leading '.'
    std::string basename;  // without the package and enclosing types
    Kind kind = Kind::Message;
    bool proto3 = false;
    int nameSlot = 0;      // where the Lua side keeps the interned full name

    std::vector<PbField> fields;        // ordered by number
    std::vector<std::string> oneofs;
    std::vector<int> oneofSlots;  // where the Lua side keeps each oneof's interned name
    std::vector<std::int32_t> byNumber;  // index into fields + 1, for numbers below its size
    std::unordered_map<std::uint32_t, std::size_t> farNumbers;
    std::unordered_map<std::string, std::size_t> byName;

    std::vector<PbEnumValue> values;  // in declaration order
    std::unordered_map<std::string, std::size_t> valueByName;
    std::map<std::int32_t, std::size_t> valueByNumber;  // the first name declared for a number

    const PbField* FieldByNumber(std::uint32_t number) const {
        if (number < byNumber.size()) {
            const std::int32_t at = byNumber[number];
            return at ? &fields[static_cast<std::size_t>(at - 1)] : nullptr;
        }
        const auto it = farNumbers.find(number);
        return it == farNumbers.end() ? nullptr : &fields[it->second];
    }
    const PbField* FieldByName(std::string_view fieldName) const {
        const auto it = byName.find(std::string(fieldName));
        return it == byName.end() ? nullptr : &fields[it->second];
    }
    const PbEnumValue* ValueByName(std::string_view valueName) const {
        const auto it = valueByName.find(std::string(valueName));
        return it == valueByName.end() ? nullptr : &values[it->second];
    }
    const PbEnumValue* ValueByNumber(std::int32_t number) const {
        const auto it = valueByNumber.find(number);
        return it == valueByNumber.end() ? nullptr : &values[it->second];
    }
    // The slot of the name of the oneof that `f` belongs to, which decoding sets to the name of the field
    // read; 0 for none (the oneof of a proto3 optional field is no real one).
    int OneofSlot(const PbField& f) const {
        if (f.oneofIndex < 0 || f.proto3Optional || static_cast<std::size_t>(f.oneofIndex) >= oneofSlots.size()) return 0;
        return oneofSlots[static_cast<std::size_t>(f.oneofIndex)];
    }
    // Whether a singular field of this message is present only when it differs from its zero value.
    bool ImplicitPresence(const PbField& f) const {
        return proto3 && !f.repeated() && !f.proto3Optional && f.oneofIndex < 0 && !f.HoldsMessage();
    }
};

inline bool PbField::isMap() const { return message && message->kind == PbType::Kind::Map && repeated(); }

}  // namespace luamods::pb
