#include "engine/ComponentRegistry.h"

#include <cmath>
#include <limits>
#include <map>
#include <mutex>

#include "engine/Behaviour.h"
#include "engine/Canvas.h"
#include "engine/RectTransform.h"

namespace engine {

namespace {

struct Storage {
    std::mutex mutex;
    std::map<std::string, ComponentRegistry::Entry, std::less<>> byName;
};

Storage& TheStorage() {
    static Storage storage;
    return storage;
}

bool Add(ComponentRegistry::Entry entry) {
    Storage& s = TheStorage();
    std::lock_guard lock(s.mutex);
    if (entry.name.empty()) throw std::logic_error("a component type needs a name");
    if (!entry.make) throw std::logic_error("component type '" + entry.name + "' has no factory");
    auto it = s.byName.find(entry.name);
    if (it != s.byName.end()) {
        if (it->second.type == entry.type) return true;
        throw std::logic_error("component type name '" + entry.name + "' is registered already for another type");
    }
    std::string name = entry.name;
    s.byName.emplace(std::move(name), std::move(entry));
    return true;
}

// The engine's own component types. They are listed here, and not registered from their own files,
// because the linker leaves out a static library member that nothing refers to, registrar and all.
void EnsureEngineComponents() {
    static const bool done = [] {
        Add(ComponentRegistry::MakeEntry<Canvas>("Canvas", &Canvas::ReadFields));
        return true;
    }();
    (void)done;
}

std::string EscapePointerToken(std::string_view token) {
    std::string out;
    for (char c : token) {
        if (c == '~') out += "~0";
        else if (c == '/') out += "~1";
        else out += c;
    }
    return out;
}

}  // namespace

// ---- FieldError, FieldReader ----

FieldError::FieldError(std::string pointer, std::string reason)
    : std::runtime_error(pointer + ": " + reason), _pointer(std::move(pointer)), _reason(std::move(reason)) {}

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

std::string FieldReader::PointerTo(std::string_view name) const { return _pointer + "/" + EscapePointerToken(name); }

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
    const double d = value->get<double>();
    if (!std::isfinite(static_cast<T>(d))) Fail(name, "number out of range");
    out = static_cast<T>(d);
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

namespace {
// Reads an array of `min` to `max` numbers into `out`; false when the value has another shape.
bool NumberArray(const nlohmann::json& value, std::size_t min, std::size_t max, float* out) {
    if (!value.is_array() || value.size() < min || value.size() > max) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (!value[i].is_number()) return false;
        out[i] = value[i].get<float>();
        if (!std::isfinite(out[i])) return false;
    }
    return true;
}
}  // namespace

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

Object& FieldReader::Resolve(std::string_view name, const nlohmann::json& value, bool& componentNamed) {
    auto ref = value.is_object() ? value.find("ref") : value.end();
    if (!value.is_object() || ref == value.end() || !ref->is_string())
        Fail(name, "expected a reference {\"ref\": \"Path/To/Object\", \"component\": \"Type\"} or null");
    std::string component;
    for (auto& [key, v] : value.items()) {
        if (key == "ref") continue;
        if (key != "component") Fail(name, "a reference has no key \"" + key + "\"");
        if (!v.is_string()) Fail(name, "the \"component\" of a reference must be a text");
        component = v.get<std::string>();
    }
    componentNamed = !component.empty();
    if (!_resolver) Fail(name, "references cannot be resolved here");
    try {
        return _resolver(ref->get<std::string>(), component);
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

// ---- ComponentRegistry ----

bool ComponentRegistry::Register(Entry entry) {
    EnsureEngineComponents();
    return Add(std::move(entry));
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) {
    EnsureEngineComponents();
    Storage& s = TheStorage();
    std::lock_guard lock(s.mutex);
    auto it = s.byName.find(name);
    return it == s.byName.end() ? nullptr : &it->second;
}

const ComponentRegistry::Entry& ComponentRegistry::Get(std::string_view name) {
    if (const Entry* entry = Find(name)) return *entry;
    std::string known;
    for (auto& n : Names()) known += (known.empty() ? "" : ", ") + n;
    throw UnknownComponentError("unknown component type '" + std::string(name) + "' (registered: " + known + ")");
}

const ComponentRegistry::Entry* ComponentRegistry::FindByType(std::type_index type) {
    EnsureEngineComponents();
    Storage& s = TheStorage();
    std::lock_guard lock(s.mutex);
    for (auto& [name, entry] : s.byName)
        if (entry.type == type) return &entry;
    return nullptr;
}

std::vector<std::string> ComponentRegistry::Names() {
    EnsureEngineComponents();
    Storage& s = TheStorage();
    std::lock_guard lock(s.mutex);
    std::vector<std::string> names;
    for (auto& [name, entry] : s.byName) names.push_back(name);
    return names;
}

}  // namespace engine
