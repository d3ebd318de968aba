#include "engine/core/EventBindings.h"

#include <algorithm>
#include <stdexcept>

#include "engine/core/Behaviour.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {

namespace {

// Function-local, so registrars in other files' static initialisers find them made.
std::vector<EventBindings::Event>& Events() {
    static std::vector<EventBindings::Event> events;
    return events;
}
std::vector<EventBindings::Method>& Methods() {
    static std::vector<EventBindings::Method> methods;
    return methods;
}

template <class Entry>
void Add(std::vector<Entry>& list, Entry entry, const char* what) {
    for (const Entry& e : list)
        if (e.typeName == entry.typeName && e.name == entry.name)
            throw std::logic_error(std::string(what) + " " + entry.typeName + "." + entry.name + " is registered twice");
    list.push_back(std::move(entry));
}

std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

// What any object may be asked by an event: shown or hidden, switched on or off.
const bool coreMethods = [] {
    EventBindings::RegisterMethod<GameObject>("GameObject", "SetActive", EventValueKind::Boolean,
                                              [](GameObject& go, const EventValue& v) { go.SetActive(std::get<bool>(v)); });
    EventBindings::RegisterMethod<Behaviour>("Behaviour", "SetEnabled", EventValueKind::Boolean,
                                             [](Behaviour& b, const EventValue& v) { b.SetEnabled(std::get<bool>(v)); });
    return true;
}();

}  // namespace

bool EventBindings::Register(Event event) {
    Add(Events(), std::move(event), "the event");
    return true;
}

bool EventBindings::Register(Method method) {
    Add(Methods(), std::move(method), "the method");
    return true;
}

const EventBindings::Event* EventBindings::FindEvent(const Component& source, std::string_view name) {
    for (const Event& e : Events())
        if (e.name == name && e.isInstance(source)) return &e;
    return nullptr;
}

const EventBindings::Method* EventBindings::FindMethod(const Object& target, std::string_view name) {
    for (const Method& m : Methods())
        if (m.name == name && m.isInstance(target)) return &m;
    return nullptr;
}

std::vector<std::string> EventBindings::EventNames(const Component& source) {
    std::vector<std::string> names;
    for (const Event& e : Events())
        if (e.isInstance(source)) names.push_back(e.name);
    return Sorted(std::move(names));
}

std::vector<std::string> EventBindings::MethodNames(const Object& target) {
    std::vector<std::string> names;
    for (const Method& m : Methods())
        if (m.isInstance(target)) names.push_back(m.name);
    return Sorted(std::move(names));
}

const char* EventBindings::Describe(EventValueKind kind) {
    switch (kind) {
        case EventValueKind::None: return "nothing";
        case EventValueKind::Boolean: return "a boolean";
        case EventValueKind::Integer: return "a whole number";
        case EventValueKind::Number: return "a number";
        case EventValueKind::Text: return "a text";
    }
    return "nothing";
}

bool EventBindings::Fits(EventValueKind given, EventValueKind wanted) {
    return wanted == EventValueKind::None || given == wanted ||
           (given == EventValueKind::Integer && wanted == EventValueKind::Number);
}

EventValue EventBindings::Converted(const EventValue& value, EventValueKind wanted) {
    if (wanted == EventValueKind::None) return std::monostate{};
    if (wanted == EventValueKind::Number)
        if (const auto* whole = std::get_if<std::int64_t>(&value)) return static_cast<double>(*whole);
    return value;
}

}  // namespace engine
