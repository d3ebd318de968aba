// EventTriggerListener: Get, and the handler fields scripts assign functions (or nil) to.

#include <optional>

#include "engine/core/GameObject.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "runtime/Function.h"
#include "script/EventTriggerListener.h"

namespace {

using Handler = lua::Function EventTriggerListener::*;

void Handle(lua::ClassBuilder<EventTriggerListener>& cls, const char* name, Handler field) {
    cls.Property(
        name,
        [field](const EventTriggerListener& l) -> std::optional<lua::Function> {
            const lua::Function& f = l.*field;
            if (!f.IsAlive()) return std::nullopt;
            return f;
        },
        [field](EventTriggerListener& l, std::optional<lua::Function> f) { l.*field = f.value_or(lua::Function{}); });
}

void Bind(lua::Binder& b) {
    auto cls = b.Class<EventTriggerListener>("EventTriggerListener");
    cls.Base<engine::EventTrigger>().StaticMethod(
        "Get", [](engine::GameObject* go) { return &EventTriggerListener::Get(go); }, {"go"});
    Handle(cls, "onClick", &EventTriggerListener::onClick);
    Handle(cls, "onDown", &EventTriggerListener::onDown);
    Handle(cls, "onEnter", &EventTriggerListener::onEnter);
    Handle(cls, "onExit", &EventTriggerListener::onExit);
    Handle(cls, "onUp", &EventTriggerListener::onUp);
    Handle(cls, "onSelect", &EventTriggerListener::onSelect);
    Handle(cls, "onUpdateSelect", &EventTriggerListener::onUpdateSelect);
    Handle(cls, "onBeginDrag", &EventTriggerListener::onBeginDrag);
    Handle(cls, "onDrag", &EventTriggerListener::onDrag);
    Handle(cls, "onEndDrag", &EventTriggerListener::onEndDrag);
}

const lua::BindingRegistrar registrar{"EventTriggerListener", Bind};

}  // namespace
