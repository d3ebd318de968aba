#pragma once
// One field of a loaded message type, as its descriptor gave it. The schema fills in `message` and
// `enumType` once every type a field names is known.

#include <cstdint>
#include <string>

namespace luamods::pb {

struct PbType;

// The field types of descriptor.proto, by their numbers there.
enum class FieldType : std::uint8_t {
    Double = 1, Float = 2, Int64 = 3, UInt64 = 4, Int32 = 5, Fixed64 = 6, Fixed32 = 7, Bool = 8,
    String = 9, Group = 10, Message = 11, Bytes = 12, UInt32 = 13, Enum = 14, SFixed32 = 15,
    SFixed64 = 16, SInt32 = 17, SInt64 = 18,
};

enum class FieldLabel : std::uint8_t { Optional = 1, Required = 2, Repeated = 3 };

struct PbField {
    std::string name;
    std::uint32_t number = 0;
    FieldType type = FieldType::Int32;
    FieldLabel label = FieldLabel::Optional;
    bool packed = false;        // a repeated scalar written as one length-delimited run
    bool hasPackedOption = false;
    bool proto3Optional = false;
    bool hasDefault = false;
    std::string typeName;       // of a message or enum field, fully qualified with a leading '.'
    std::string defaultText;    // as the descriptor writes it
    std::string extendee;       // of an extension: the full name of the message it extends
    bool extension = false;     // added to its message by an extension declared elsewhere
    int oneofIndex = -1;
    int nameSlot = 0;           // where the schema's Lua side keeps the interned name
    const PbType* message = nullptr;  // a message or map field's type, once resolved
    const PbType* enumType = nullptr;

    bool repeated() const { return label == FieldLabel::Repeated; }
    // A message or group: its value is a table of fields.
    bool HoldsMessage() const { return type == FieldType::Message || type == FieldType::Group; }
    bool isMap() const;
    // The wire type a single value of this field is written with.
    unsigned WireType() const {
        switch (type) {
            case FieldType::Double: case FieldType::Fixed64: case FieldType::SFixed64: return 1;
            case FieldType::Float: case FieldType::Fixed32: case FieldType::SFixed32: return 5;
            case FieldType::String: case FieldType::Bytes: case FieldType::Message: return 2;
            case FieldType::Group: return 3;
            default: return 0;
        }
    }
    bool Packable() const { return WireType() != 2 && WireType() != 3; }
    // The scalar type's name ("int32", ...), or the message or enum's full name.
    std::string TypeText() const;
};

}  // namespace luamods::pb
