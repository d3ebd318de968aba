#include "engine/assets/SceneLoader.h"

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/EventBindings.h"
#include "engine/core/FieldReader.h"
#include "engine/io/FileRead.h"
#include "engine/core/RectTransform.h"
#include "engine/assets/SceneLoaderPrivate.h"
#include "engine/core/UntrustedJson.h"

namespace engine {

namespace {

// Objects inside one another in one file. Every JSON value is limited anyway (UntrustedJson::kMaxDepth);
// this keeps the recursive walks over the object tree shorter still.
constexpr int kMaxObjectDepth = 128;

using detail::UntrustedJson;

std::string Pointer(const std::string& base, std::string_view name) { return UntrustedJson::Pointer(base, name); }
std::string Pointer(const std::string& base, std::size_t index) { return UntrustedJson::Pointer(base, index); }

// A call bound in a file may raise further events, whose bound calls run inside it: a button that
// presses itself, or a slider whose two calls set it to two values, would never end, and calls that
// each raise several would multiply. One cascade (from an event raised outside any bound call) runs
// at most kMaxDepth bound calls inside one another and kMaxCalls in all; the calls past either are
// skipped, with one engine log error a cascade. Main thread only.
struct BoundCallCascade {
    static constexpr int kMaxDepth = 32;
    static constexpr int kMaxCalls = 4096;
    int depth = 0;
    int calls = 0;
    bool reported = false;

    static BoundCallCascade& Current() {
        static BoundCallCascade cascade;
        return cascade;
    }
};

// A FieldReader over a structural JSON object, for its well-typed reads and unknown-key check.
FieldReader StructureReader(const nlohmann::json& value, const std::string& pointer, const char* what) {
    if (!value.is_object()) throw FieldError(pointer, std::string("expected ") + what);
    return FieldReader(value, pointer, nullptr);
}

// The parse functions take the parsed tree by mutable reference: component fields are moved out of it,
// never copied (copying a JSON value is recursive).
detail::ComponentNode ParseComponent(nlohmann::json& value, const std::string& pointer) {
    FieldReader reader = StructureReader(value, pointer, "a component {\"type\": ..., \"fields\": {...}}");
    detail::ComponentNode node;
    node.pointer = pointer;
    std::string type;
    if (!reader.Read("type", type)) throw FieldError(pointer, "a component needs a \"type\"");
    node.entry = ComponentRegistry::Find(type);
    if (!node.entry) throw FieldError(Pointer(pointer, "type"), "unknown component type '" + type + "'");
    bool enabled = true;
    if (reader.Read("enabled", enabled)) node.enabled = enabled;
    if (const nlohmann::json* fields = reader.Raw("fields")) {
        if (!fields->is_object()) throw FieldError(Pointer(pointer, "fields"), "expected an object of fields");
        node.fields = std::move(value["fields"]);  // the key stays, marked read, with a null value
    }
    if (const nlohmann::json* events = reader.Raw("events")) {
        if (!events->is_object())
            throw FieldError(Pointer(pointer, "events"), "expected an object of events, each an array of calls");
        node.events = std::move(value["events"]);
    }
    reader.CheckAllRead();
    return node;
}

detail::ObjectNode ParseObject(nlohmann::json& value, const std::string& pointer, int depth) {
    if (depth >= kMaxObjectDepth)
        throw FieldError(pointer, "objects are nested deeper than " + std::to_string(kMaxObjectDepth) + " levels");
    FieldReader reader = StructureReader(value, pointer, "an object {\"name\": ...}");
    detail::ObjectNode node;
    node.pointer = pointer;
    if (!reader.Read("name", node.name)) throw FieldError(pointer, "an object needs a \"name\"");
    reader.Read("active", node.active);
    if (reader.Read("layer", node.layer) && (node.layer < 0 || node.layer > 31))
        throw FieldError(Pointer(pointer, "layer"), "a layer is from 0 to 31");
    reader.Read("position", node.position);
    reader.Read("rotation", node.rotation);
    reader.Read("scale", node.scale);
    if (const nlohmann::json* rect = reader.Raw("rect")) {
        const std::string at = Pointer(pointer, "rect");
        if (rect->is_boolean()) {
            if (rect->get<bool>()) node.rect.emplace();
        } else {
            FieldReader r = StructureReader(*rect, at, "false, true or an object of rectangle values");
            detail::RectValues& rv = node.rect.emplace();
            r.Read("anchorMin", rv.anchorMin);
            r.Read("anchorMax", rv.anchorMax);
            r.Read("pivot", rv.pivot);
            r.Read("anchoredPosition", rv.anchoredPosition);
            r.Read("sizeDelta", rv.sizeDelta);
            r.CheckAllRead();
        }
    }
    if (reader.Raw("components")) {
        nlohmann::json& components = value["components"];
        const std::string at = Pointer(pointer, "components");
        if (!components.is_array()) throw FieldError(at, "expected an array of components");
        for (std::size_t i = 0; i < components.size(); ++i)
            node.components.push_back(ParseComponent(components[i], Pointer(at, i)));
    }
    if (reader.Raw("children")) {
        nlohmann::json& children = value["children"];
        const std::string at = Pointer(pointer, "children");
        if (!children.is_array()) throw FieldError(at, "expected an array of objects");
        for (std::size_t i = 0; i < children.size(); ++i)
            node.children.push_back(ParseObject(children[i], Pointer(at, i), depth + 1));
    }
    reader.CheckAllRead();
    return node;
}

// Builds objects and components; fields come later, once every object exists.
class TreeBuilder {
public:
    struct Pending {
        Component* component;
        const detail::ComponentNode* node;
    };

    TreeBuilder(Engine& engine, std::vector<GameObject*>& roots) : _engine(engine), _roots(roots) {}

    void BuildRoot(const detail::ObjectNode& node, Transform* parent) {
        GameObject& go = _engine.CreateGameObject(node.name, parent, node.rect.has_value());
        _roots.push_back(&go);  // from here on, a failure throws the whole tree away
        Fill(go, node);
    }

    void ApplyFields() {
        for (auto& [component, node] : _pending) {
            const std::string at = Pointer(node->pointer, "fields");
            FieldReader reader(node->fields, at, [this](const std::string& path, const std::string& type) -> Object& {
                return Resolve(path, type);
            });
            if (node->entry->read) {
                try {
                    node->entry->read(*component, reader);
                } catch (const FieldError&) {
                    throw;
                } catch (const std::exception& e) {
                    throw FieldError(at, e.what());
                }
            }
            reader.CheckAllRead();
        }
        for (auto& [component, node] : _pending) ConnectEvents(*component, *node);
    }

private:
    // Adds a listener to each event the component's "events" name, calling the named method of its
    // target; every name, reference and value kind is checked here, so the file's check finds them.
    void ConnectEvents(Component& source, const detail::ComponentNode& node) {
        if (node.events.is_null()) return;
        const std::string at = Pointer(node.pointer, "events");
        for (const auto& item : node.events.items()) {
            const std::string& eventName = item.key();
            const nlohmann::json& calls = item.value();
            const std::string atEvent = Pointer(at, eventName);
            const EventBindings::Event* event = EventBindings::FindEvent(source, eventName);
            if (!event)
                throw FieldError(atEvent, "a " + node.entry->name + " has no event '" + eventName + "'" +
                                              Listed(EventBindings::EventNames(source)));
            if (!calls.is_array())
                throw FieldError(atEvent, "expected an array of calls {\"target\": ..., \"method\": ...}");
            for (std::size_t i = 0; i < calls.size(); ++i) Connect(source, *event, calls[i], Pointer(atEvent, i));
        }
    }

    void Connect(Component& source, const EventBindings::Event& event, const nlohmann::json& call, const std::string& at) {
        FieldReader reader =
            StructureReader(call, at, "a call {\"target\": <path>, \"component\": <type>, \"method\": <name>}");
        std::string target, component = "GameObject", methodName;
        if (!reader.Read("target", target))
            throw FieldError(at, "a call needs a \"target\": the path of an object of this file");
        reader.Read("component", component);
        if (!reader.Read("method", methodName)) throw FieldError(at, "a call needs a \"method\"");
        const nlohmann::json* argument = reader.Raw("argument");
        reader.CheckAllRead();
        Object* object = nullptr;
        try {
            object = &Resolve(target, component);
        } catch (const std::exception& e) {
            throw FieldError(Pointer(at, "target"), e.what());
        }
        const EventBindings::Method* found = EventBindings::FindMethod(*object, methodName);
        if (!found)
            throw FieldError(Pointer(at, "method"), "the " + component + " at '" + target + "' has no method '" + methodName +
                                                        "' that events can call" +
                                                        Listed(EventBindings::MethodNames(*object)));
        const EventBindings::Method method = *found;
        std::optional<EventValue> fixed;
        const std::string callName = method.typeName + "." + method.name;
        if (argument) {
            EventValueKind kind = EventValueKind::None;
            if (argument->is_boolean()) {
                fixed = argument->get<bool>();
                kind = EventValueKind::Boolean;
            } else if (argument->is_number_integer()) {
                fixed = argument->get<std::int64_t>();
                kind = EventValueKind::Integer;
            } else if (argument->is_number()) {
                fixed = argument->get<double>();
                kind = EventValueKind::Number;
            } else if (argument->is_string()) {
                fixed = argument->get<std::string>();
                kind = EventValueKind::Text;
            } else {
                throw FieldError(Pointer(at, "argument"), "an argument is a boolean, a number or a text");
            }
            if (!EventBindings::Fits(kind, method.takes))
                throw FieldError(Pointer(at, "argument"), callName + " takes " + EventBindings::Describe(method.takes) +
                                                              ", not " + EventBindings::Describe(kind));
        } else if (!EventBindings::Fits(event.carries, method.takes)) {
            throw FieldError(at, "the event " + event.name + " carries " + EventBindings::Describe(event.carries) + " and " +
                                     callName + " takes " + EventBindings::Describe(method.takes) +
                                     ": give the call an \"argument\"");
        }
        const std::string what = source.gameObject().name() + "'s " + event.name + " calling " + callName;
        event.connect(source, [target = Handle<Object>(object), method, fixed, what](const EventValue& value) {
            BoundCallCascade& cascade = BoundCallCascade::Current();
            if (cascade.depth == 0) {
                cascade.calls = 0;
                cascade.reported = false;
            }
            if (cascade.depth >= BoundCallCascade::kMaxDepth || cascade.calls >= BoundCallCascade::kMaxCalls) {
                if (!cascade.reported)
                    Debug::LogError("events bound in a scene or prefab file: " + what +
                                    " skipped, the calls they raise went past " +
                                    std::to_string(BoundCallCascade::kMaxDepth) + " inside one another or " +
                                    std::to_string(BoundCallCascade::kMaxCalls) + " in all");
                cascade.reported = true;
                return;
            }
            ++cascade.calls;
            ++cascade.depth;
            // A method's exception goes on to the event, which logs it; the depth is given back either way.
            struct Leave {
                BoundCallCascade& cascade;
                ~Leave() { --cascade.depth; }
            } leave{cascade};
            if (Object* o = target.TryGet()) method.invoke(*o, EventBindings::Converted(fixed ? *fixed : value, method.takes));
        });
    }

    static std::string Listed(const std::vector<std::string>& names) {
        if (names.empty()) return " (it has none)";
        std::string text = " (it has: ";
        for (std::size_t i = 0; i < names.size(); ++i) text += (i ? ", " : "") + names[i];
        return text + ")";
    }

    void Fill(GameObject& go, const detail::ObjectNode& node) {
        go.layer = node.layer;
        Transform& t = go.transform();
        t.localPosition = node.position;
        t.localEulerAngles = node.rotation;
        t.localScale = node.scale;
        if (node.rect) {
            auto& rt = static_cast<RectTransform&>(t);
            rt.SetAnchorMin(node.rect->anchorMin);
            rt.SetAnchorMax(node.rect->anchorMax);
            rt.SetPivot(node.rect->pivot);
            rt.SetAnchoredPosition(node.rect->anchoredPosition);
            rt.SetSizeDelta(node.rect->sizeDelta);
        }
        if (!node.active) go.SetActive(false);
        for (auto& cs : node.components) {
            std::unique_ptr<Component> made;
            try {
                made = cs.entry->make();
            } catch (const std::exception& e) {
                throw FieldError(cs.pointer, "cannot create a " + cs.entry->name + ": " + e.what());
            }
            Component& c = go.AddComponent(std::move(made));
            if (cs.enabled) {
                auto* b = dynamic_cast<Behaviour*>(&c);
                if (!b) throw FieldError(Pointer(cs.pointer, "enabled"), "a " + cs.entry->name + " is not a behaviour");
                b->SetEnabled(*cs.enabled);
            }
            _pending.push_back({&c, &cs});
        }
        for (auto& child : node.children) Fill(_engine.CreateGameObject(child.name, &t, child.rect.has_value()), child);
    }

    Object& Resolve(const std::string& path, const std::string& type) {
        std::string_view rest = path;
        if (!rest.empty() && rest.front() == '/') rest.remove_prefix(1);
        const auto slash = rest.find('/');
        const std::string rootName(rest.substr(0, slash));
        GameObject* go = nullptr;
        for (auto* root : _roots)
            if (root->name() == rootName) {
                go = root;
                break;
            }
        if (go && slash != std::string_view::npos) {
            Transform* t = go->transform().Find(std::string(rest.substr(slash + 1)));
            go = t ? &t->gameObject() : nullptr;
        }
        if (rootName.empty() || !go) throw std::runtime_error("no object at '" + path + "' in this file");
        if (type.empty() || type == "GameObject") return *go;
        if (type == "Transform") return go->transform();
        if (type == "RectTransform") {
            if (auto* rt = dynamic_cast<RectTransform*>(&go->transform())) return *rt;
            throw std::runtime_error("'" + path + "' has no RectTransform");
        }
        const ComponentRegistry::Entry& entry = ComponentRegistry::Get(type);
        for (std::size_t i = 0; i < go->componentCount(); ++i)
            if (entry.isInstance(go->componentAt(i))) return go->componentAt(i);
        throw std::runtime_error("'" + path + "' has no " + type);
    }

    Engine& _engine;
    std::vector<GameObject*>& _roots;
    std::vector<Pending> _pending;
};

}  // namespace

SceneError::SceneError(std::string file, std::string location, std::string reason)
    : std::runtime_error(file + (location.empty() ? "" : location.front() == '/' ? ": " + location : ":" + location) +
                         ": " + reason),
      _file(std::move(file)),
      _location(std::move(location)),
      _reason(std::move(reason)) {}

namespace detail {

std::string SceneDocument::ReadFile(const std::string& path) {
    // A directory or a device opens like a file but reads as nothing (or forever); say what it is.
    std::string reason;
    auto text = ReadFileText(path, &reason, {kMaxFileSize});
    if (!text) throw SceneError(path, "", reason);
    return std::move(*text);
}

SceneDocument SceneDocument::Parse(std::string_view text, std::string file, Kind kind) {
    nlohmann::json json;
    try {
        json = UntrustedJson::Parse(text);
    } catch (const UntrustedJson::Error& e) {
        throw SceneError(file, UntrustedJson::LineColumn(text, e.offset()), e.reason());
    }
    SceneDocument doc;
    doc._file = std::move(file);
    try {
        const char* key = kind == Kind::Scene ? "objects" : "prefab";
        FieldReader top = StructureReader(
            json, "", kind == Kind::Scene ? "a scene {\"objects\": [...]}" : "a prefab {\"prefab\": {...}}");
        if (!top.Raw(key))
            throw FieldError("", kind == Kind::Scene ? "a scene file needs \"objects\"" : "a prefab file needs \"prefab\"");
        top.CheckAllRead();
        nlohmann::json& body = json[key];
        if (kind == Kind::Scene) {
            if (!body.is_array()) throw FieldError("/objects", "expected an array of objects");
            for (std::size_t i = 0; i < body.size(); ++i)
                doc._roots.push_back(ParseObject(body[i], Pointer("/objects", i), 0));
        } else {
            doc._roots.push_back(ParseObject(body, "/prefab", 0));
        }
    } catch (const FieldError& e) {
        throw SceneError(doc._file, e.pointer(), e.reason());
    }
    return doc;
}

std::vector<GameObject*> SceneDocument::Build(Engine& engine, Transform* parent, bool commit) const {
    std::vector<GameObject*> roots;
    engine.BeginBuild();
    try {
        TreeBuilder builder(engine, roots);
        for (auto& node : _roots) builder.BuildRoot(node, parent);
        builder.ApplyFields();
    } catch (const FieldError& e) {
        engine.EndBuild(roots, false);
        throw SceneError(_file, e.pointer(), e.reason());
    } catch (...) {
        engine.EndBuild(roots, false);
        throw;
    }
    engine.EndBuild(roots, commit);
    if (!commit) roots.clear();
    return roots;
}

void SceneDocument::Check() const {
    Engine scratch;  // current until it goes; the real scene never sees the trial objects
    Build(scratch, nullptr, false);
}

}  // namespace detail

std::vector<GameObject*> SceneLoader::LoadScene(const std::string& path) {
    const std::string text = detail::SceneDocument::ReadFile(path);
    return LoadSceneFromText(text, path);
}

std::vector<GameObject*> SceneLoader::LoadSceneFromText(std::string_view text, const std::string& label) {
    Engine& engine = Engine::Current();
    const auto doc = detail::SceneDocument::Parse(text, label, detail::SceneDocument::Kind::Scene);
    doc.Check();
    engine.UnloadSceneObjects();
    return doc.Build(engine, nullptr, true);
}

}  // namespace engine
