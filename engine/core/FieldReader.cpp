#include "engine/core/FieldReader.h"

#include <cmath>
#include <cstdint>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/Behaviour.h"
#include "engine/core/ComponentRegistry.h"
#include "engine/core/RectTransform.h"
#include "engine/core/UntrustedJson.h"

namespace engine {

namespace {

// The number as a T when it is finite and within T's range. A double beyond a float's range must not
// simply be converted: that conversion is undefined.
template <class T>
std::optional<T> InRange(const nlohmann::json& value) {
    if (!value.is_number()) return std::nullopt;
    const double d = value.get<double>();
    if (!std::isfinite(d) || std::fabs(d) > static_cast<double>(std::numeric_limits<T>::max())) return std::nullopt;
    return static_cast<T>(d);
}

// Reads an array of `min` to `max` numbers into `out`; false when the value has another shape.
bool NumberArray(const nlohmann::json& value, std::size_t min, std::size_t max, float* out) {
    if (!value.is_array() || value.size() < min || value.size() > max) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::optional<float> f = InRange<float>(value[i]);
        if (!f) return false;
        out[i] = *f;
    }
    return true;
}

}  // namespace

FieldReader::FieldReader(const nlohmann::json& fields, std::string pointer, ReferenceResolver resolver)
    : _fields(fields), _pointer(std::move(pointer)), _resolver(std::move(resolver)) {}

bool FieldReader::Has(std::string_view name) const { return _fields.is_object() && _fields.contains(name); }

const nlohmann::json* FieldReader::Raw(std::string_view name) {
    if (!_fields.is_object()) return nullptr;
    auto it = _fields.find(name);
    if (it == _fields.end()) return nullptr;
    _read.emplace(name);
    return &*it;
}

std::string FieldReader::PointerTo(std::string_view name) const { return detail::UntrustedJson::Pointer(_pointer, name); }

void FieldReader::Fail(std::string_view name, const std::string& reason) const {
    throw FieldError(PointerTo(name), reason);
}

void FieldReader::CheckAllRead() const {
    if (!_fields.is_object()) return;
    for (auto& [key, value] : _fields.items())
        if (!_read.contains(key)) throw FieldError(PointerTo(key), "unknown field");
}

bool FieldReader::Read(std::string_view name, bool& out) {
    const nlohmann::json* value = Raw(name);
    if (!value) return false;
    if (!value->is_boolean()) Fail(name, "expected true or false");
    out = value->get<bool>();
    return true;
}

bool FieldReader::Read(std::string_view name, int& out) {
    const nlohmann::json* value = Raw(name);
    if (!value) return false;
    if (!value->is_number_integer()) Fail(name, "expected an integer");
    constexpr auto lo = std::numeric_limits<int>::min(), hi = std::numeric_limits<int>::max();
    if (value->is_number_unsigned() ? value->get<std::uint64_t>() > static_cast<std::uint64_t>(hi)
                                    : (value->get<std::int64_t>() < lo || value->get<std::int64_t>() > hi))
        Fail(name, "integer out of range");
    out = value->get<int>();
    return true;
}

template <class T>
bool FieldReader::ReadNumber(std::string_view name, T& out) {
    const nlohmann::json* value = Raw(name);
    if (!value) return false;
    if (!value->is_number()) Fail(name, "expected a number");
    const std::optional<T> number = InRange<T>(*value);
    if (!number) Fail(name, "number out of range");
    out = *number;
    return true;
}

bool FieldReader::Read(std::string_view name, float& out) { return ReadNumber(name, out); }
bool FieldReader::Read(std::string_view name, double& out) { return ReadNumber(name, out); }

bool FieldReader::Read(std::string_view name, std::string& out) {
    const nlohmann::json* value = Raw(name);
    if (!value) return false;
    if (!value->is_string()) Fail(name, "expected a text");
    out = value->get<std::string>();
    return true;
}

bool FieldReader::Read(std::string_view name, Vector2& out) {
    const nlohmann::json* value = Raw(name);
    if (!value) return false;
    float v[2];
    if (!NumberArray(*value, 2, 2, v)) Fail(name, "expected [x, y]");
    out = {v[0], v[1]};
    return true;
}

bool FieldReader::Read(std::string_view name, Vector3& out) {
    const nlohmann::json* value = Raw(name);
    if (!value) return false;
    float v[3];
    if (!NumberArray(*value, 3, 3, v)) Fail(name, "expected [x, y, z]");
    out = {v[0], v[1], v[2]};
    return true;
}

bool FieldReader::Read(std::string_view name, Color& out) {
    const nlohmann::json* value = Raw(name);
    if (!value) return false;
    float v[4] = {0, 0, 0, 1};
    if (!NumberArray(*value, 3, 4, v)) Fail(name, "expected [r, g, b] or [r, g, b, a]");
    out = {v[0], v[1], v[2], v[3]};
    return true;
}

std::optional<std::size_t> FieldReader::ReadChoice(std::string_view name, std::span<const std::string_view> choices) {
    const nlohmann::json* value = Raw(name);
    if (!value) return std::nullopt;
    if (value->is_string())
        for (std::size_t i = 0; i < choices.size(); ++i)
            if (value->get_ref<const std::string&>() == choices[i]) return i;
    std::string list;
    for (auto& text : choices) list += (list.empty() ? "" : ", ") + std::string(text);
    Fail(name, "expected one of " + list);
}

std::optional<Object*> FieldReader::ReadReference(std::string_view name, bool& componentNamed) {
    const nlohmann::json* value = Raw(name);
    if (!value) return std::nullopt;
    if (value->is_null()) return nullptr;
    auto ref = value->is_object() ? value->find("ref") : value->end();
    if (!value->is_object() || ref == value->end() || !ref->is_string())
        Fail(name, "expected a reference {\"ref\": \"Path/To/Object\", \"component\": \"Type\"} or null");
    std::string component;
    for (auto& [key, v] : value->items()) {
        if (key == "ref") continue;
        if (key != "component") Fail(name, "a reference has no key \"" + key + "\"");
        if (!v.is_string()) Fail(name, "the \"component\" of a reference must be a text");
        component = v.get<std::string>();
    }
    componentNamed = !component.empty();
    if (!_resolver) Fail(name, "references cannot be resolved here");
    try {
        return &_resolver(ref->get<std::string>(), component);
    } catch (const FieldError&) {
        throw;
    } catch (const std::exception& e) {
        Fail(name, e.what());
    }
}

std::string FieldReader::Describe(const Object& object) {
    if (auto* c = dynamic_cast<const Component*>(&object))
        return "the " + c->TypeName() + " of '" + c->gameObject().name() + "'";
    return "the " + object.TypeName() + " '" + object.name() + "'";
}

std::string FieldReader::TypeNameOf(std::type_index type) {
    if (auto* entry = ComponentRegistry::FindByType(type)) return entry->name;
    static const std::pair<std::type_index, const char*> kCore[] = {
        {typeid(GameObject), "GameObject"}, {typeid(Transform), "Transform"},
        {typeid(RectTransform), "RectTransform"}, {typeid(Behaviour), "Behaviour"},
        {typeid(Component), "Component"}, {typeid(Object), "Object"},
    };
    for (auto& [t, text] : kCore)
        if (t == type) return text;
    return type.name();
}

}  // namespace engine
