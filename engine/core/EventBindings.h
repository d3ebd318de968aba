#pragma once
// The events of controls and the methods they may call, as scene and prefab files name them:
//
//   {"type": "Button", "events": {"onClick": [
//       {"target": "Canvas_UI/Help", "component": "GameObject", "method": "SetActive", "argument": true}]}}
//
// A control type registers each event it raises, with the kind of value the event carries, and how a
// listener is added to it; a type registers each method an event may call, with the kind of value the
// method takes. Both register from the type's own .cpp:
//
//   const bool events = engine::EventBindings::RegisterEvent<Slider>(
//       "Slider", "onValueChanged", EventValueKind::Number,
//       [](Slider& s, EventBindings::Listener l) { s.onValueChanged->AddListener([l](float v) { l(double{v}); }); });
//   const bool methods = engine::EventBindings::RegisterMethod<GameObject>(
//       "GameObject", "SetActive", EventValueKind::Boolean,
//       [](GameObject& go, const EventValue& v) { go.SetActive(std::get<bool>(v)); });
//
// A method that takes a value gets the binding's "argument" when the file gives one, else the event's
// own value; the kinds must agree, which the loader checks when it reads the file (whole numbers pass
// where a number is taken). Registration may run from static initialisers; lookups are for the main
// thread.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Object.h"

namespace engine {

class Component;

enum class EventValueKind { None, Boolean, Integer, Number, Text };

// What an event hands to a method: nothing (a click), a flag, a whole number, a number or a text.
using EventValue = std::variant<std::monostate, bool, std::int64_t, double, std::string>;

class EventBindings {
public:
    using Listener = std::function<void(const EventValue&)>;
    using Connector = std::function<void(Component& source, Listener listener)>;
    using Invoker = std::function<void(Object& target, const EventValue& value)>;

    struct Event {
        std::string typeName;
        std::string name;
        EventValueKind carries = EventValueKind::None;
        std::function<bool(const Component&)> isInstance;
        Connector connect;
    };
    struct Method {
        std::string typeName;
        std::string name;
        EventValueKind takes = EventValueKind::None;
        std::function<bool(const Object&)> isInstance;
        Invoker invoke;
    };

    template <class T>
    static bool RegisterEvent(std::string typeName, std::string name, EventValueKind carries,
                              std::function<void(T&, Listener)> connect) {
        return Register(Event{std::move(typeName), std::move(name), carries,
                              [](const Component& c) { return dynamic_cast<const T*>(&c) != nullptr; },
                              [connect = std::move(connect)](Component& c, Listener l) {
                                  connect(static_cast<T&>(c), std::move(l));
                              }});
    }
    template <class T>
    static bool RegisterMethod(std::string typeName, std::string name, EventValueKind takes,
                               std::function<void(T&, const EventValue&)> invoke) {
        return Register(Method{std::move(typeName), std::move(name), takes,
                               [](const Object& o) { return dynamic_cast<const T*>(&o) != nullptr; },
                               [invoke = std::move(invoke)](Object& o, const EventValue& v) {
                                   invoke(static_cast<T&>(o), v);
                               }});
    }
    static bool Register(Event event);
    static bool Register(Method method);

    // The event `name` that `source` raises (its own type's or a base type's), or nullptr.
    static const Event* FindEvent(const Component& source, std::string_view name);
    // The method `name` that `target` has, or nullptr.
    static const Method* FindMethod(const Object& target, std::string_view name);
    // The names of the events of `source` and of the methods of `target`, sorted, for error messages.
    static std::vector<std::string> EventNames(const Component& source);
    static std::vector<std::string> MethodNames(const Object& target);

    // The name of a kind, for error messages ("a boolean", "nothing").
    static const char* Describe(EventValueKind kind);
    // Whether a value of kind `given` may go where `wanted` is taken.
    static bool Fits(EventValueKind given, EventValueKind wanted);
    // `value` as the kind a method takes (a whole number as a number); the value itself otherwise.
    static EventValue Converted(const EventValue& value, EventValueKind wanted);
};

}  // namespace engine
