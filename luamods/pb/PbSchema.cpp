#include "luamods/pb/PbSchema.h"

#include <algorithm>
#include <stdexcept>

#include "luamods/pb/WireReader.h"

namespace luamods::pb {

namespace {

// A descriptor that does not parse; the offset is into the whole set.
struct BadSchema : std::runtime_error {
    BadSchema(const std::string& what, std::size_t at) : std::runtime_error(what), offset(at) {}
    std::size_t offset;
};

// Walks the fields of one encoded descriptor message.
class Fields {
public:
    Fields(std::string_view data, std::size_t base) : _reader(data.data(), data.size()), _base(base) {}

    bool Next() {
        if (_reader.AtEnd()) return false;
        std::uint64_t tag = 0;
        if (!_reader.ReadVarint(tag)) Fail("truncated tag");
        _number = static_cast<std::uint32_t>(tag >> 3);
        _wire = static_cast<unsigned>(tag & 7);
        if (_number == 0) Fail("field number 0");
        if (_wire == 2) {
            const char* p = nullptr;
            std::size_t n = 0;
            if (!_reader.ReadBytes(p, n)) Fail("truncated length-delimited value");
            _bytes = std::string_view(p, n);
            _bytesAt = _base + _reader.Offset() - n;
        } else if (_wire == 0) {
            if (!_reader.ReadVarint(_varint)) Fail("truncated varint");
        } else if (!_reader.SkipValue(_wire, tag >> 3)) {
            Fail("bad wire type");
        }
        return true;
    }

    std::uint32_t number() const { return _number; }
    std::string_view Bytes() const {
        if (_wire != 2) Fail("expected a length-delimited value");
        return _bytes;
    }
    std::size_t BytesAt() const { return _bytesAt; }
    std::uint64_t Varint() const {
        if (_wire != 0) Fail("expected a varint");
        return _varint;
    }
    [[noreturn]] void Fail(const std::string& what) const { throw BadSchema(what, _base + _reader.Offset()); }

private:
    WireReader _reader;
    std::size_t _base;
    std::uint32_t _number = 0;
    unsigned _wire = 0;
    std::string_view _bytes;
    std::size_t _bytesAt = 0;
    std::uint64_t _varint = 0;
};

struct Loaded {
    std::vector<std::unique_ptr<PbType>> types;
    std::vector<PbField> extensions;
};

std::string Join(const std::string& scope, std::string_view name) {
    return scope + "." + std::string(name);
}

void ReadEnum(std::string_view data, std::size_t at, const std::string& scope, Loaded& out) {
    auto type = std::make_unique<PbType>();
    type->kind = PbType::Kind::Enum;
    Fields f(data, at);
    while (f.Next()) {
        if (f.number() == 1) {
            type->basename = std::string(f.Bytes());
        } else if (f.number() == 2) {
            PbEnumValue value;
            Fields v(f.Bytes(), f.BytesAt());
            while (v.Next()) {
                if (v.number() == 1) value.name = std::string(v.Bytes());
                else if (v.number() == 2) value.number = static_cast<std::int32_t>(v.Varint());
            }
            type->values.push_back(std::move(value));
        }
    }
    if (type->basename.empty()) f.Fail("an enum without a name");
    type->name = Join(scope, type->basename);
    for (std::size_t i = 0; i < type->values.size(); ++i) {
        type->valueByName.emplace(type->values[i].name, i);
        type->valueByNumber.emplace(type->values[i].number, i);
    }
    out.types.push_back(std::move(type));
}

PbField ReadField(std::string_view data, std::size_t at) {
    PbField field;
    Fields f(data, at);
    bool hasType = false;
    while (f.Next()) {
        switch (f.number()) {
            case 1: field.name = std::string(f.Bytes()); break;
            case 2: field.extendee = std::string(f.Bytes()); break;
            case 3: field.number = static_cast<std::uint32_t>(f.Varint()); break;
            case 4: {
                const auto label = f.Varint();
                if (label < 1 || label > 3) f.Fail("bad field label");
                field.label = static_cast<FieldLabel>(label);
                break;
            }
            case 5: {
                const auto type = f.Varint();
                if (type < 1 || type > 18) f.Fail("bad field type");
                field.type = static_cast<FieldType>(type);
                hasType = true;
                break;
            }
            case 6: field.typeName = std::string(f.Bytes()); break;
            case 7: field.defaultText = std::string(f.Bytes()); field.hasDefault = true; break;
            case 8: {
                Fields o(f.Bytes(), f.BytesAt());
                while (o.Next())
                    if (o.number() == 2) {
                        field.packed = o.Varint() != 0;
                        field.hasPackedOption = true;
                    }
                break;
            }
            case 9: field.oneofIndex = static_cast<int>(f.Varint()); break;
            case 17: field.proto3Optional = f.Varint() != 0; break;
            default: break;
        }
    }
    if (field.name.empty() || field.number == 0 || field.number > 0x1fffffff) f.Fail("a field without a name or number");
    if (!hasType && field.typeName.empty()) f.Fail("field '" + field.name + "' has no type");
    if (!hasType) field.type = FieldType::Message;  // resolved to an enum later if it names one
    if ((field.type == FieldType::Message || field.type == FieldType::Enum || field.type == FieldType::Group) &&
        field.typeName.empty())
        f.Fail("field '" + field.name + "' names no type");
    return field;
}

// An extension, which joins its message's fields once both are loaded.
PbField ReadExtension(std::string_view data, std::size_t at, bool proto3) {
    PbField field = ReadField(data, at);
    if (field.extendee.empty()) Fields(data, at).Fail("extension '" + field.name + "' extends no message");
    if (field.extendee.front() != '.') field.extendee.insert(0, ".");
    field.extension = true;
    field.oneofIndex = -1;
    if (proto3 && field.repeated() && !field.hasPackedOption && field.Packable()) field.packed = true;
    if (!field.repeated() || !field.Packable()) field.packed = false;
    return field;
}

void ReadMessage(std::string_view data, std::size_t at, const std::string& scope, bool proto3, Loaded& out) {
    auto type = std::make_unique<PbType>();
    type->proto3 = proto3;
    std::vector<std::pair<std::string_view, std::size_t>> nested, enums;
    Fields f(data, at);
    while (f.Next()) {
        switch (f.number()) {
            case 1: type->basename = std::string(f.Bytes()); break;
            case 2: type->fields.push_back(ReadField(f.Bytes(), f.BytesAt())); break;
            case 3: nested.emplace_back(f.Bytes(), f.BytesAt()); break;
            case 4: enums.emplace_back(f.Bytes(), f.BytesAt()); break;
            case 6: out.extensions.push_back(ReadExtension(f.Bytes(), f.BytesAt(), proto3)); break;
            case 7: {
                Fields o(f.Bytes(), f.BytesAt());
                while (o.Next())
                    if (o.number() == 7 && o.Varint() != 0) type->kind = PbType::Kind::Map;
                break;
            }
            case 8: {
                Fields o(f.Bytes(), f.BytesAt());
                std::string oneofName;
                while (o.Next())
                    if (o.number() == 1) oneofName = std::string(o.Bytes());
                type->oneofs.push_back(std::move(oneofName));
                break;
            }
            default: break;
        }
    }
    if (type->basename.empty()) f.Fail("a message without a name");
    type->name = Join(scope, type->basename);
    for (auto& field : type->fields) {
        if (field.oneofIndex >= static_cast<int>(type->oneofs.size())) f.Fail("field '" + field.name + "' names no oneof");
        if (proto3 && field.repeated() && !field.hasPackedOption && field.Packable()) field.packed = true;
        if (!field.repeated() || !field.Packable()) field.packed = false;
    }
    std::stable_sort(type->fields.begin(), type->fields.end(),
                     [](const PbField& a, const PbField& b) { return a.number < b.number; });
    for (std::size_t i = 0; i < type->fields.size(); ++i) {
        const auto& field = type->fields[i];
        if (i > 0 && type->fields[i - 1].number == field.number) f.Fail("field number " + std::to_string(field.number) + " used twice");
        if (!type->byName.emplace(field.name, i).second) f.Fail("field name '" + field.name + "' used twice");
        if (field.number < 1024) {
            if (type->byNumber.size() <= field.number) type->byNumber.resize(field.number + 1, 0);
            type->byNumber[field.number] = static_cast<std::int32_t>(i + 1);
        } else {
            type->farNumbers.emplace(field.number, i);
        }
    }
    const std::string inner = type->name;
    out.types.push_back(std::move(type));
    for (const auto& [bytes, offset] : nested) ReadMessage(bytes, offset, inner, proto3, out);
    for (const auto& [bytes, offset] : enums) ReadEnum(bytes, offset, inner, out);
}

void ReadFile(std::string_view data, std::size_t at, Loaded& out) {
    std::string package;
    bool proto3 = false;
    std::vector<std::pair<std::string_view, std::size_t>> messages, enums, extensions;
    Fields f(data, at);
    while (f.Next()) {
        switch (f.number()) {
            case 2: package = std::string(f.Bytes()); break;
            case 4: messages.emplace_back(f.Bytes(), f.BytesAt()); break;
            case 5: enums.emplace_back(f.Bytes(), f.BytesAt()); break;
            case 7: extensions.emplace_back(f.Bytes(), f.BytesAt()); break;
            case 12: proto3 = f.Bytes() == "proto3"; break;
            default: break;
        }
    }
    for (const auto& [bytes, offset] : extensions) out.extensions.push_back(ReadExtension(bytes, offset, proto3));
    const std::string scope = package.empty() ? std::string() : "." + package;
    for (const auto& [bytes, offset] : messages) ReadMessage(bytes, offset, scope, proto3, out);
    for (const auto& [bytes, offset] : enums) ReadEnum(bytes, offset, scope, out);
}

// Orders the fields by number and rebuilds the lookups by number and name.
void Reindex(PbType& type) {
    std::stable_sort(type.fields.begin(), type.fields.end(),
                     [](const PbField& a, const PbField& b) { return a.number < b.number; });
    type.byName.clear();
    type.byNumber.clear();
    type.farNumbers.clear();
    for (std::size_t i = 0; i < type.fields.size(); ++i) {
        const auto& field = type.fields[i];
        type.byName.emplace(field.name, i);
        if (field.number < 1024) {
            if (type.byNumber.size() <= field.number) type.byNumber.resize(field.number + 1, 0);
            type.byNumber[field.number] = static_cast<std::int32_t>(i + 1);
        } else {
            type.farNumbers.emplace(field.number, i);
        }
    }
}

}  // namespace

PbSchema::LoadResult PbSchema::Load(std::string_view data, const std::function<int(std::string_view)>& newSlot) {
    Loaded loaded;
    try {
        Fields set(data, 0);
        while (set.Next())
            if (set.number() == 1) ReadFile(set.Bytes(), set.BytesAt(), loaded);
    } catch (const BadSchema& e) {
        return {false, e.offset, e.what()};
    }
    for (auto& type : loaded.types) {
        type->nameSlot = newSlot(type->name);
        for (auto& field : type->fields) field.nameSlot = newSlot(field.name);
        for (auto& value : type->values) value.nameSlot = newSlot(value.name);
        for (const auto& oneof : type->oneofs) type->oneofSlots.push_back(newSlot(oneof));
        std::string key = type->name.substr(1);
        _types[std::move(key)] = std::move(type);
    }
    for (auto& extension : loaded.extensions) {  // one loaded again replaces the old one
        extension.nameSlot = newSlot(extension.name);
        std::erase_if(_extensions, [&](const PbField& old) {
            return old.extendee == extension.extendee && old.number == extension.number;
        });
        _extensions.push_back(std::move(extension));
    }
    Resolve();
    return {true, data.size(), {}};
}

void PbSchema::Resolve() {
    // The extensions join the messages they extend; one whose number or name the message already has
    // stays out.
    for (auto& [key, type] : _types) {
        const std::size_t before = type->fields.size();
        std::erase_if(type->fields, [](const PbField& field) { return field.extension; });
        bool changed = type->fields.size() != before;
        for (const PbField& extension : _extensions) {
            if (extension.extendee != type->name) continue;
            const bool taken = std::any_of(type->fields.begin(), type->fields.end(), [&](const PbField& field) {
                return field.number == extension.number || field.name == extension.name;
            });
            if (taken) continue;
            type->fields.push_back(extension);
            changed = true;
        }
        if (changed) Reindex(*type);
    }
    for (auto& [key, type] : _types) {
        for (auto& field : type->fields) {
            field.message = nullptr;
            field.enumType = nullptr;
            if (field.typeName.empty()) continue;
            const PbType* target = Find(field.typeName);
            if (!target) continue;  // a type still to be loaded; using the field fails until it is
            if (field.type == FieldType::Group) {  // a group's fields are those of a message
                if (target->kind == PbType::Kind::Message) field.message = target;
            } else if (target->kind == PbType::Kind::Enum) {
                field.type = FieldType::Enum;
                field.enumType = target;
            } else {
                field.type = FieldType::Message;
                field.message = target;
            }
        }
    }
}

const PbType* PbSchema::Find(std::string_view name) const {
    if (!name.empty() && name.front() == '.') name.remove_prefix(1);
    const auto it = _types.find(name);
    return it == _types.end() ? nullptr : it->second.get();
}

bool PbSchema::Remove(std::string_view name) {
    if (!name.empty() && name.front() == '.') name.remove_prefix(1);
    const auto it = _types.find(name);
    if (it == _types.end()) return false;
    _types.erase(it);
    Resolve();
    return true;
}

bool PbSchema::RemoveField(std::string_view typeName, std::string_view fieldName) {
    if (!typeName.empty() && typeName.front() == '.') typeName.remove_prefix(1);
    const auto it = _types.find(typeName);
    if (it == _types.end()) return false;
    PbType& type = *it->second;
    const auto field = std::find_if(type.fields.begin(), type.fields.end(), [&](const PbField& f) { return f.name == fieldName; });
    if (field == type.fields.end()) return false;
    if (field->extension)
        std::erase_if(_extensions, [&](const PbField& e) { return e.extendee == type.name && e.number == field->number; });
    type.fields.erase(field);
    Reindex(type);
    return true;
}

std::vector<const PbType*> PbSchema::Types() const {
    std::vector<const PbType*> types;
    types.reserve(_types.size());
    for (const auto& [key, type] : _types) types.push_back(type.get());
    std::sort(types.begin(), types.end(), [](const PbType* a, const PbType* b) { return a->name < b->name; });
    return types;
}

std::string PbField::TypeText() const {
    switch (type) {
        case FieldType::Double: return "double";
        case FieldType::Float: return "float";
        case FieldType::Int64: return "int64";
        case FieldType::UInt64: return "uint64";
        case FieldType::Int32: return "int32";
        case FieldType::Fixed64: return "fixed64";
        case FieldType::Fixed32: return "fixed32";
        case FieldType::Bool: return "bool";
        case FieldType::String: return "string";
        case FieldType::Group: return "group";
        case FieldType::Bytes: return "bytes";
        case FieldType::UInt32: return "uint32";
        case FieldType::SFixed32: return "sfixed32";
        case FieldType::SFixed64: return "sfixed64";
        case FieldType::SInt32: return "sint32";
        case FieldType::SInt64: return "sint64";
        case FieldType::Message: case FieldType::Enum: return typeName;
    }
    return typeName;
}

}  // namespace luamods::pb
