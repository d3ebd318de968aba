#include "luamods/sproto/Schema.h"

#include <algorithm>
#include <new>
#include <optional>
#include <sstream>
#include <utility>

#include "luamods/sproto/WireStruct.h"
#include "luamods/sproto/detail/Bytes.h"

namespace sproto {

namespace {

using Span = std::pair<const std::uint8_t*, std::size_t>;

// The highest field tag a schema may declare; it bounds the skip entries an encoding can need.
constexpr std::int64_t kMaxTag = 0xffff;

std::optional<std::int64_t> IntegerOf(const WireStruct::Field& f) {
    if (f.inlined) return f.value;
    if (f.size == 4) return static_cast<std::int32_t>(detail::ReadU32(f.data));
    if (f.size == 8) return static_cast<std::int64_t>(detail::ReadU64(f.data));
    return std::nullopt;
}

std::optional<bool> BooleanOf(const WireStruct::Field& f) {
    if (!f.inlined) return std::nullopt;
    return f.value != 0;
}

std::optional<std::string> StringOf(const WireStruct::Field& f) {
    if (f.inlined) return std::nullopt;
    return std::string(reinterpret_cast<const char*>(f.data), f.size);
}

// The elements of an array of structs: each a 32-bit length and that many bytes.
std::optional<std::vector<Span>> StructsOf(const WireStruct::Field& f) {
    if (f.inlined) return std::nullopt;
    std::vector<Span> items;
    std::size_t at = 0;
    while (at < f.size) {
        if (f.size - at < 4) return std::nullopt;
        const std::uint32_t length = detail::ReadU32(f.data + at);
        if (f.size - at - 4 < length) return std::nullopt;
        items.emplace_back(f.data + at + 4, length);
        at += 4 + std::size_t(length);
    }
    return items;
}

// The scale of a fixed-point integer from the schema's number: the scale itself (10, 100, ...) or
// the count of decimal places (1 to 18).
std::optional<std::int64_t> DecimalScale(std::int64_t v) {
    if (v >= 10) {
        std::int64_t p = 10;
        while (p < v && p <= INT64_MAX / 10) p *= 10;
        if (p == v) return v;
    }
    if (v >= 1 && v <= 18) {
        std::int64_t p = 1;
        for (std::int64_t i = 0; i < v; ++i) p *= 10;
        return p;
    }
    return std::nullopt;
}

struct RawField {
    Schema::Field field;
    std::optional<std::int64_t> buildin, typeIndex, tag, key;
    bool map = false;
};

bool Fail(std::string& error, std::string message) {
    error = std::move(message);
    return false;
}

}  // namespace

std::unique_ptr<Schema> Schema::Read(const std::uint8_t* data, std::size_t size, std::string& error) noexcept {
    try {
        std::unique_ptr<Schema> schema(new Schema());
        if (!schema->ReadGroup(data, size, error)) return nullptr;
        return schema;
    } catch (const std::bad_alloc&) {
        error = "out of memory reading the schema";
    } catch (const std::exception& e) {
        error = e.what();
    }
    return nullptr;
}

bool Schema::ReadGroup(const std::uint8_t* data, std::size_t size, std::string& error) {
    WireStruct group;
    if (!group.Open(data, size)) return Fail(error, "the schema is truncated");
    std::vector<Span> typeSpans, protocolSpans;
    WireStruct::Field f;
    while (group.Next(f)) {
        if (f.tag != 0 && f.tag != 1) continue;
        auto items = StructsOf(f);
        if (!items) return Fail(error, "the schema's type or protocol list is malformed");
        (f.tag == 0 ? typeSpans : protocolSpans) = std::move(*items);
    }
    if (group.failed()) return Fail(error, "the schema is truncated");

    _types.resize(typeSpans.size());
    std::vector<std::vector<RawField>> raw(typeSpans.size());
    for (std::size_t i = 0; i < typeSpans.size(); ++i) {
        Type& type = _types[i];
        WireStruct t;
        if (!t.Open(typeSpans[i].first, typeSpans[i].second)) return Fail(error, "type " + std::to_string(i) + " is truncated");
        while (t.Next(f)) {
            if (f.tag == 0) {
                auto name = StringOf(f);
                if (!name) return Fail(error, "type " + std::to_string(i) + " has a malformed name");
                type.name = std::move(*name);
            } else if (f.tag == 1) {
                auto fields = StructsOf(f);
                if (!fields) return Fail(error, "type " + std::to_string(i) + " has a malformed field list");
                for (const Span& span : *fields) {
                    RawField r;
                    WireStruct fs;
                    WireStruct::Field v;
                    if (!fs.Open(span.first, span.second)) return Fail(error, "a field of type " + std::to_string(i) + " is truncated");
                    bool ok = true;
                    while (ok && fs.Next(v)) {
                        switch (v.tag) {
                            case 0: {
                                auto name = StringOf(v);
                                ok = name.has_value();
                                if (ok) r.field.name = std::move(*name);
                                break;
                            }
                            case 1: ok = (r.buildin = IntegerOf(v)).has_value(); break;
                            case 2: ok = (r.typeIndex = IntegerOf(v)).has_value(); break;
                            case 3: ok = (r.tag = IntegerOf(v)).has_value(); break;
                            case 4: {
                                auto array = BooleanOf(v);
                                ok = array.has_value();
                                if (ok) r.field.array = *array;
                                break;
                            }
                            case 5: ok = (r.key = IntegerOf(v)).has_value(); break;
                            case 6: {
                                auto map = BooleanOf(v);
                                ok = map.has_value();
                                if (ok) r.map = *map;
                                break;
                            }
                            default: break;  // a later addition to the field description
                        }
                    }
                    if (!ok || fs.failed()) return Fail(error, "a field of type '" + type.name + "' is malformed");
                    raw[i].push_back(std::move(r));
                }
            }
        }
        if (t.failed()) return Fail(error, "type " + std::to_string(i) + " is truncated");
        if (type.name.empty()) return Fail(error, "type " + std::to_string(i) + " has no name");
        if (!_typesByName.emplace(type.name, &type).second) return Fail(error, "type '" + type.name + "' is declared twice");
    }

    // Fields, now that every type has its place.
    for (std::size_t i = 0; i < _types.size(); ++i) {
        Type& type = _types[i];
        for (RawField& r : raw[i]) {
            Field& field = r.field;
            const std::string where = "field '" + type.name + "." + field.name + "'";
            if (field.name.empty()) return Fail(error, "a field of type '" + type.name + "' has no name");
            if (!r.tag || *r.tag < 0 || *r.tag > kMaxTag) return Fail(error, where + " has no valid tag");
            field.tag = static_cast<std::uint32_t>(*r.tag);
            if (r.buildin) {
                switch (*r.buildin) {
                    case 0:
                        field.kind = Kind::Integer;
                        if (r.typeIndex && *r.typeIndex != 0) {
                            auto scale = DecimalScale(*r.typeIndex);
                            if (!scale) return Fail(error, where + " has an invalid fixed-point precision");
                            field.decimal = *scale;
                        }
                        break;
                    case 1: field.kind = Kind::Boolean; break;
                    case 2:
                        field.kind = Kind::String;
                        field.binary = r.typeIndex && *r.typeIndex == 1;
                        break;
                    case 3: field.kind = Kind::Double; break;
                    default: return Fail(error, where + " has an unknown built-in type");
                }
            } else {
                if (!r.typeIndex || *r.typeIndex < 0 || std::size_t(*r.typeIndex) >= _types.size())
                    return Fail(error, where + " refers to no type");
                field.kind = Kind::Struct;
                field.subtype = &_types[std::size_t(*r.typeIndex)];
            }
            type.fields.push_back(std::move(field));
        }
        std::sort(type.fields.begin(), type.fields.end(), [](const Field& a, const Field& b) { return a.tag < b.tag; });
        for (std::size_t k = 1; k < type.fields.size(); ++k) {
            if (type.fields[k].tag == type.fields[k - 1].tag)
                return Fail(error, "type '" + type.name + "' uses tag " + std::to_string(type.fields[k].tag) + " twice");
            if (type.fields[k].name == type.fields[k - 1].name)
                return Fail(error, "type '" + type.name + "' declares '" + type.fields[k].name + "' twice");
        }
        const std::uint32_t maxTag = type.fields.empty() ? 0 : type.fields.back().tag;
        type.maxEntries = 2 * type.fields.size() + (maxTag + 1) / 0x8000 + 1;
        if (type.maxEntries > 0xffff) return Fail(error, "type '" + type.name + "' has too many fields");
    }
    // Main indexes, now that every type has its fields.
    for (std::size_t i = 0; i < _types.size(); ++i) {
        Type& type = _types[i];
        for (RawField& r : raw[i]) {
            if (!r.key) continue;
            Field* field = nullptr;
            for (Field& candidate : type.fields)
                if (candidate.tag == std::uint32_t(*r.tag)) field = &candidate;
            const std::string where = "field '" + type.name + "." + field->name + "'";
            if (!field->array || field->kind != Kind::Struct) return Fail(error, where + " has a main index but is no array of structs");
            for (const Field& candidate : field->subtype->fields)
                if (std::int64_t(candidate.tag) == *r.key) field->key = &candidate;
            if (!field->key) return Fail(error, where + " has a main index that its type does not declare");
            if (field->key->array || field->key->kind == Kind::Struct)
                return Fail(error, where + " is keyed by a field that is not a single integer, string or boolean");
            if (!r.map) continue;
            if (field->subtype->fields.size() != 2)
                return Fail(error, where + " is a map of key and value, but its type has " +
                                       std::to_string(field->subtype->fields.size()) + " fields, not two");
            const auto& pair = field->subtype->fields;
            field->value = &pair[0] == field->key ? &pair[1] : &pair[0];
        }
    }

    _protocols.resize(protocolSpans.size());
    for (std::size_t i = 0; i < protocolSpans.size(); ++i) {
        Protocol& p = _protocols[i];
        WireStruct ps;
        if (!ps.Open(protocolSpans[i].first, protocolSpans[i].second)) return Fail(error, "protocol " + std::to_string(i) + " is truncated");
        std::optional<std::int64_t> tag, request, response;
        bool ok = true;
        while (ok && ps.Next(f)) {
            switch (f.tag) {
                case 0: {
                    auto name = StringOf(f);
                    ok = name.has_value();
                    if (ok) p.name = std::move(*name);
                    break;
                }
                case 1: ok = (tag = IntegerOf(f)).has_value(); break;
                case 2: ok = (request = IntegerOf(f)).has_value(); break;
                case 3: ok = (response = IntegerOf(f)).has_value(); break;
                case 4: {
                    auto confirm = BooleanOf(f);
                    ok = confirm.has_value();
                    if (ok) p.confirm = *confirm;
                    break;
                }
                default: break;
            }
        }
        if (!ok || ps.failed()) return Fail(error, "protocol " + std::to_string(i) + " is malformed");
        if (p.name.empty()) return Fail(error, "protocol " + std::to_string(i) + " has no name");
        if (!tag || *tag < 0 || *tag > 0x7fffffff) return Fail(error, "protocol '" + p.name + "' has no valid tag");
        p.tag = static_cast<std::uint32_t>(*tag);
        for (auto [index, slot] : {std::pair{request, &p.request}, std::pair{response, &p.response}}) {
            if (!index) continue;
            if (*index < 0 || std::size_t(*index) >= _types.size())
                return Fail(error, "protocol '" + p.name + "' refers to no type");
            *slot = &_types[std::size_t(*index)];
        }
    }
    std::sort(_protocols.begin(), _protocols.end(), [](const Protocol& a, const Protocol& b) { return a.tag < b.tag; });
    for (const Protocol& p : _protocols) {
        if (!_protocolsByName.emplace(p.name, &p).second) return Fail(error, "protocol '" + p.name + "' is declared twice");
        if (!_protocolsByTag.emplace(p.tag, &p).second) return Fail(error, "protocol tag " + std::to_string(p.tag) + " is used twice");
    }
    return true;
}

const Schema::Type* Schema::FindType(std::string_view name) const {
    auto it = _typesByName.find(name);
    return it == _typesByName.end() ? nullptr : it->second;
}

const Schema::Protocol* Schema::FindProtocol(std::string_view name) const {
    auto it = _protocolsByName.find(name);
    return it == _protocolsByName.end() ? nullptr : it->second;
}

const Schema::Protocol* Schema::FindProtocol(std::uint32_t tag) const {
    auto it = _protocolsByTag.find(tag);
    return it == _protocolsByTag.end() ? nullptr : it->second;
}

std::string Schema::Dump() const {
    static const char* const kNames[] = {"integer", "boolean", "string", "double"};
    std::ostringstream out;
    out << "=== " << _types.size() << " types ===\n";
    for (const Type& type : _types) {
        out << type.name << "\n";
        for (const Field& f : type.fields) {
            out << "\t" << f.name << " (" << f.tag << ") " << (f.array ? "*" : "");
            if (f.kind == Kind::Struct) out << f.subtype->name;
            else out << (f.binary ? "binary" : kNames[static_cast<int>(f.kind)]);
            if (f.decimal) out << "(decimal " << f.decimal << ")";
            if (f.value) out << "(" << f.key->name << " -> " << f.value->name << ")";
            else if (f.key) out << "(" << f.key->name << ")";
            out << "\n";
        }
    }
    out << "=== " << _protocols.size() << " protocols ===\n";
    for (const Protocol& p : _protocols) {
        out << "\t" << p.name << " (" << p.tag << ")";
        if (p.request) out << " request:" << p.request->name;
        if (p.response) out << " response:" << p.response->name;
        if (p.confirm) out << " response nil";
        out << "\n";
    }
    return out.str();
}

}  // namespace sproto
