#include "runtime/Value.h"

#include <cmath>
#include <sstream>
#include <stdexcept>

namespace lua {

namespace {
const Value::Array kEmptyArray;
const Value::Table kEmptyTable;
}  // namespace

void Value::ThrowType(const char* wanted) const {
    throw std::runtime_error(std::string("lua::Value: ") + wanted + " expected, got " + TypeName());
}

bool Value::AsBool() const {
    if (IsNil()) return false;
    if (IsBoolean()) return std::get<bool>(_v);
    return true;
}

double Value::AsNumber() const {
    if (type() == Type::Integer) return static_cast<double>(std::get<std::int64_t>(_v));
    if (type() == Type::Number) return std::get<double>(_v);
    ThrowType("number");
}

std::int64_t Value::AsInteger() const {
    if (type() == Type::Integer) return std::get<std::int64_t>(_v);
    if (type() == Type::Number) {
        const double d = std::get<double>(_v);
        if (std::floor(d) == d && d >= -9223372036854775808.0 && d < 9223372036854775808.0)
            return static_cast<std::int64_t>(d);
        throw std::runtime_error("lua::Value: integer expected, got the number " + ToString());
    }
    ThrowType("integer");
}

const std::string& Value::AsString() const {
    if (type() == Type::String) return std::get<std::string>(_v);
    if (type() == Type::Bytes) return std::get<ByteString>(_v).bytes();
    ThrowType("string");
}

ByteString Value::AsBytes() const {
    if (type() == Type::Bytes) return std::get<ByteString>(_v);
    if (type() == Type::String) return ByteString(std::get<std::string>(_v));
    ThrowType("string");
}

const Value::Array& Value::AsArray() const {
    if (type() == Type::Array) return *std::get<std::shared_ptr<const Array>>(_v);
    if (type() == Type::Table && std::get<std::shared_ptr<const Table>>(_v)->empty()) return kEmptyArray;
    ThrowType("array");
}

const Value::Table& Value::AsTable() const {
    if (type() == Type::Table) return *std::get<std::shared_ptr<const Table>>(_v);
    if (type() == Type::Array && std::get<std::shared_ptr<const Array>>(_v)->empty()) return kEmptyTable;
    ThrowType("table");
}

const Function& Value::AsFunction() const {
    if (type() == Type::Function) return std::get<Function>(_v);
    ThrowType("function");
}

const ScriptRef& Value::AsReference() const {
    if (type() == Type::Reference) return std::get<ScriptRef>(_v);
    ThrowType("reference");
}

const ObjectRef& Value::AsObject() const {
    if (type() == Type::Object) return *std::get<std::shared_ptr<const ObjectRef>>(_v);
    ThrowType("object");
}

const char* Value::TypeName() const {
    switch (type()) {
        case Type::Nil: return "nil";
        case Type::Boolean: return "boolean";
        case Type::Integer: return "integer";
        case Type::Number: return "number";
        case Type::String: return "string";
        case Type::Bytes: return "bytes";
        case Type::Array: return "array";
        case Type::Table: return "table";
        case Type::Object: return "object";
        case Type::Function: return "function";
        case Type::Reference: return "reference";
    }
    return "?";
}

std::string Value::ToString() const {
    std::ostringstream out;
    switch (type()) {
        case Type::Nil: return "nil";
        case Type::Boolean: return std::get<bool>(_v) ? "true" : "false";
        case Type::Integer: return std::to_string(std::get<std::int64_t>(_v));
        case Type::Number: out << std::get<double>(_v); return out.str();
        case Type::String: return '"' + std::get<std::string>(_v) + '"';
        case Type::Bytes: return "bytes[" + std::to_string(std::get<ByteString>(_v).size()) + "]";
        case Type::Array: {
            out << '{';
            bool firstItem = true;
            for (const auto& item : AsArray()) {
                out << (firstItem ? "" : ", ") << item.ToString();
                firstItem = false;
            }
            out << '}';
            return out.str();
        }
        case Type::Table: {
            out << '{';
            bool firstItem = true;
            for (const auto& [key, item] : AsTable()) {
                out << (firstItem ? "" : ", ") << key << " = " << item.ToString();
                firstItem = false;
            }
            out << '}';
            return out.str();
        }
        case Type::Object: return AsObject().IsAlive() ? "object" : "object (destroyed)";
        case Type::Function: return AsFunction().IsAlive() ? "function" : "function (released)";
        case Type::Reference: return "reference to " + AsReference().TypeName();
    }
    return "?";
}

bool operator==(const Value& a, const Value& b) {
    if (a.IsNumber() && b.IsNumber()) return a.AsNumber() == b.AsNumber();
    if (a.IsString() && b.IsString()) return a.AsString() == b.AsString();
    if (a.type() != b.type()) return false;
    switch (a.type()) {
        case Value::Type::Nil: return true;
        case Value::Type::Boolean: return a.AsBool() == b.AsBool();
        case Value::Type::Array: return a.AsArray() == b.AsArray();
        case Value::Type::Table: return a.AsTable() == b.AsTable();
        case Value::Type::Object: return a.AsObject() == b.AsObject();
        case Value::Type::Function: return a.AsFunction().SameAs(b.AsFunction());
        case Value::Type::Reference: return a.AsReference().SameAs(b.AsReference());
        default: return false;
    }
}

}  // namespace lua
