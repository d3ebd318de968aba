// EventTriggerListener: Get, and the handler fields scripts assign functions (or nil) to.

#include <optional>
#include <string>

#include "engine/core/GameObject.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/Function.h"
#include "script/EventTriggerListener.h"

namespace {

using Handler = lua::Function EventTriggerListener::*;

void Handle(lua::ClassBuilder<EventTriggerListener>& cls, const char* name, Handler field, const std::string& doc) {
    cls.Property(
        name,
        [field](const EventTriggerListener& l) -> std::optional<lua::Function> {
            const lua::Function& f = l.*field;
            if (!f.IsAlive()) return std::nullopt;
            return f;
        },
        [field](EventTriggerListener& l, std::optional<lua::Function> f) { l.*field = f.value_or(lua::Function{}); })
        .Doc(doc);
}

void Bind(lua::Binder& b) {
    auto cls = b.Class<EventTriggerListener>("EventTriggerListener");
    cls.Base<engine::EventTrigger>().StaticMethod(
        "Get", [](engine::GameObject* go) { return &EventTriggerListener::Get(go); }, {"go"})
        .Doc("The listener on the object, added first when there is none; raises an error for nil.");
    Handle(cls, "onClick", &EventTriggerListener::onClick,
           "function(go) called on a click (not while a scripted drag is under way), or nil.");
    Handle(cls, "onDown", &EventTriggerListener::onDown,
           "function(go) called when a pointer presses the object, or nil.");
    Handle(cls, "onEnter", &EventTriggerListener::onEnter,
           "function(go) called when a pointer enters the object, or nil.");
    Handle(cls, "onExit", &EventTriggerListener::onExit,
           "function(go) called when a pointer leaves the object, or nil.");
    Handle(cls, "onUp", &EventTriggerListener::onUp,
           "function(go) called when a pointer pressing the object is released, or nil.");
    Handle(cls, "onSelect", &EventTriggerListener::onSelect,
           "function(go) called when the object becomes the selected one, or nil.");
    Handle(cls, "onUpdateSelect", &EventTriggerListener::onUpdateSelect,
           "function(go) called every frame while the object is selected, or nil.");
    Handle(cls, "onBeginDrag", &EventTriggerListener::onBeginDrag,
           "function(eventData) called with a copy of the pointer data when a drag begins, or nil.");
    Handle(cls, "onDrag", &EventTriggerListener::onDrag,
           "function(eventData) called with a copy of the pointer data as a drag moves, or nil.");
    Handle(cls, "onEndDrag", &EventTriggerListener::onEndDrag,
           "function(eventData) called with a copy of the pointer data when a drag ends, or nil.");
}

const lua::BindingRegistrar registrar{"EventTriggerListener", Bind};

}  // namespace
