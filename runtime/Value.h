#pragma once
// A dynamic value for host-side calls into scripts and their results: nil, boolean, integer, number,
// string, byte string, array, string-keyed table, host object, script function or a reference to a
// script value (ScriptRef.h). Implicit from the usual C++ types, so `std::vector<lua::Value>{1, 2.5,
// "text"}` works.
//
// Lua has one number type: a result that came from a script is always a Number; AsInteger() accepts it
// when it is whole. Arrays and tables are immutable once made, so copies share them. A table read from a
// script is a copy; a Reference pushes the script's very value back (it is never made by reading).

#include <concepts>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Object.h"
#include "runtime/ByteString.h"
#include "runtime/Function.h"
#include "runtime/ObjectRef.h"
#include "runtime/ScriptRef.h"

namespace lua {

class Value {
public:
    enum class Type : unsigned char { Nil, Boolean, Integer, Number, String, Bytes, Array, Table, Object, Function, Reference };
    using Array = std::vector<Value>;
    using Table = std::map<std::string, Value, std::less<>>;

    Value() noexcept = default;
    Value(std::nullptr_t) noexcept {}
    Value(bool b) noexcept : _v(std::in_place_type<bool>, b) {}
    template <class I>
        requires(std::is_integral_v<I> && !std::is_same_v<I, bool>)
    Value(I i) noexcept {
        if constexpr (std::is_unsigned_v<I> && sizeof(I) >= sizeof(std::int64_t)) {
            if (i > static_cast<std::uint64_t>(INT64_MAX)) {
                _v.template emplace<double>(static_cast<double>(i));
                return;
            }
        }
        _v.template emplace<std::int64_t>(static_cast<std::int64_t>(i));
    }
    template <class F>
        requires std::is_floating_point_v<F>
    Value(F f) noexcept : _v(std::in_place_type<double>, static_cast<double>(f)) {}
    template <class E>
        requires std::is_enum_v<E>
    Value(E e) noexcept : _v(std::in_place_type<std::int64_t>, static_cast<std::int64_t>(e)) {}
    // Made in place: emplace would build the string aside and move it in.
    Value(const char* s) : _v(s ? Storage(std::in_place_type<std::string>, s) : Storage()) {}
    Value(std::string s) : _v(std::in_place_type<std::string>, std::move(s)) {}
    Value(std::string_view s) : _v(std::in_place_type<std::string>, s) {}
    Value(ByteString b) : _v(std::move(b)) {}
    Value(Array a) : _v(std::make_shared<const Array>(std::move(a))) {}
    Value(Table t) : _v(std::make_shared<const Table>(std::move(t))) {}
    Value(Function f) : _v(std::move(f)) {}
    Value(ScriptRef r) : _v(std::move(r)) {}
    Value(ObjectRef o) : _v(std::make_shared<const ObjectRef>(std::move(o))) {}

    template <class T>
        requires(!std::is_same_v<T, Value> && std::is_constructible_v<Value, const T&>)
    Value(const std::vector<T>& items) : Value(ToArray(items)) {}
    template <class T>
        requires(!std::is_same_v<T, Value> && std::is_constructible_v<Value, const T&>)
    Value(const std::map<std::string, T>& items) : Value(ToTable(items)) {}
    template <class T>
        requires std::is_constructible_v<Value, const T&>
    Value(const std::optional<T>& item) {
        if (item) *this = Value(*item);
    }
    // Engine objects: null gives nil.
    template <class T>
        requires std::derived_from<T, engine::Object>
    Value(T* object) {
        if (object) *this = Value(ObjectRef::Of(object));
    }
    template <class T>
        requires std::derived_from<T, engine::Object>
    Value(const engine::Handle<T>& handle) {
        if (T* object = handle.TryGet()) *this = Value(ObjectRef::Of(object));
    }
    // Plain host objects: null gives nil.
    template <class T>
        requires(!std::derived_from<T, engine::Object>)
    Value(std::shared_ptr<T> object) {
        if (object) *this = Value(ObjectRef::Of(std::move(object)));
    }
    // Any other pointer would silently become a boolean.
    template <class T>
        requires(!std::derived_from<T, engine::Object> && !std::is_same_v<std::remove_cv_t<T>, char>)
    Value(T*) = delete;

    Type type() const { return static_cast<Type>(_v.index()); }
    bool IsNil() const { return type() == Type::Nil; }
    bool IsBoolean() const { return type() == Type::Boolean; }
    // Integer or Number.
    bool IsNumber() const { return type() == Type::Integer || type() == Type::Number; }
    // String or Bytes.
    bool IsString() const { return type() == Type::String || type() == Type::Bytes; }
    bool IsArray() const { return type() == Type::Array; }
    bool IsTable() const { return type() == Type::Table; }
    bool IsObject() const { return type() == Type::Object; }
    bool IsFunction() const { return type() == Type::Function; }
    bool IsReference() const { return type() == Type::Reference; }

    // Lua's truth: false for nil and false, true for everything else.
    bool AsBool() const;
    // The accessors below throw std::runtime_error naming both types when the value has another type.
    double AsNumber() const;
    // An Integer, or a whole Number in the int64 range.
    std::int64_t AsInteger() const;
    const std::string& AsString() const;  // String or Bytes
    ByteString AsBytes() const;           // String or Bytes
    const Array& AsArray() const;         // an empty Table reads as an empty Array
    const Table& AsTable() const;         // an empty Array reads as an empty Table
    const Function& AsFunction() const;
    const ScriptRef& AsReference() const;
    const ObjectRef& AsObject() const;
    // The object as T, or nullptr when this is not an object of that type (see ObjectRef::Get).
    template <class T>
    T* AsObject() const {
        return IsObject() ? AsObject().Get<T>() : nullptr;
    }

    // "nil", "boolean", "integer", "number", "string", "bytes", "array", "table", "object", "function",
    // "reference".
    const char* TypeName() const;
    // A readable rendering for logs and test output.
    std::string ToString() const;

    // Numbers compare by value (1 == 1.0), strings and byte strings by content, arrays and tables
    // element by element, objects and functions by identity.
    friend bool operator==(const Value& a, const Value& b);
    friend void PrintTo(const Value& v, std::ostream* os) { *os << v.ToString(); }

    // Internal: the stored alternatives, in the order of Type.
    using Storage = std::variant<std::monostate, bool, std::int64_t, double, std::string, ByteString,
                                 std::shared_ptr<const Array>, std::shared_ptr<const Table>,
                                 std::shared_ptr<const ObjectRef>, Function, ScriptRef>;
    const Storage& storage() const { return _v; }

private:
    template <class T>
    static Array ToArray(const std::vector<T>& items) {
        Array a;
        a.reserve(items.size());
        for (const auto& item : items) a.emplace_back(item);
        return a;
    }
    template <class T>
    static Table ToTable(const std::map<std::string, T>& items) {
        Table t;
        for (const auto& [k, item] : items) t.emplace(k, Value(item));
        return t;
    }
    [[noreturn]] void ThrowType(const char* wanted) const;

    Storage _v;
};

template <class... A>
std::vector<ScriptRef> Function::CallForReferences(const A&... args) const {
    if constexpr (sizeof...(A) == 0) {
        return CallForReferencesWith({});
    } else {
        const Value values[] = {Value(args)...};
        return CallForReferencesWith(values);
    }
}

template <class... A>
std::vector<Value> Function::Call(const A&... args) const {
    if constexpr (sizeof...(A) == 0) {
        return CallWith({});
    } else {
        const Value values[] = {Value(args)...};
        return CallWith(values);
    }
}

}  // namespace lua
