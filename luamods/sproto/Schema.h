#pragma once
// A sproto schema read from its binary form: the `.group` message that the schema parser writes, with
// its types (each a name and fields) and its protocols (a name, a tag and the indexes of their request
// and response types). sproto.core hands scripts pointers to a Schema and to its types; both stay put
// for the Schema's life. Reading never trusts the bytes: a malformed schema is refused with a message.

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace sproto {

class Schema {
public:
    enum class Kind : std::uint8_t { Integer = 0, Boolean = 1, String = 2, Double = 3, Struct = 4 };

    struct Type;

    struct Field {
        std::string name;
        std::uint32_t tag = 0;
        Kind kind = Kind::Integer;
        bool array = false;
        bool binary = false;           // a string field declared binary
        std::int64_t decimal = 0;      // the scale of a fixed-point integer (100 for two places); 0 for none
        const Type* subtype = nullptr; // the struct type of a struct field
        const Field* key = nullptr;    // the subtype's field that keys a map (an array with a main index)
        // A map of two-field structs read as key -> value: the subtype's other field, whose value
        // alone each key holds (`*T()` in the schema text); nullptr for a map of whole structs.
        const Field* value = nullptr;
    };

    struct Type {
        std::string name;
        std::vector<Field> fields;    // by ascending tag
        std::size_t maxEntries = 0;   // the most field entries an encoding of this type can need
    };

    struct Protocol {
        std::string name;
        std::uint32_t tag = 0;
        const Type* request = nullptr;
        const Type* response = nullptr;
        bool confirm = false;  // declared "response nil": an empty response is expected
    };

    // The schema in `data`, or nullptr with the reason in `error`. Never throws.
    static std::unique_ptr<Schema> Read(const std::uint8_t* data, std::size_t size, std::string& error) noexcept;

    const Type* FindType(std::string_view name) const;
    const Protocol* FindProtocol(std::string_view name) const;
    const Protocol* FindProtocol(std::uint32_t tag) const;

    const std::vector<Type>& types() const { return _types; }
    const std::vector<Protocol>& protocols() const { return _protocols; }

    // A readable listing of the types and protocols.
    std::string Dump() const;

private:
    Schema() = default;
    bool ReadGroup(const std::uint8_t* data, std::size_t size, std::string& error);

    std::vector<Type> _types;
    std::vector<Protocol> _protocols;  // by ascending tag
    std::unordered_map<std::string_view, const Type*> _typesByName;
    std::unordered_map<std::string_view, const Protocol*> _protocolsByName;
    std::map<std::uint32_t, const Protocol*> _protocolsByTag;
};

}  // namespace sproto
