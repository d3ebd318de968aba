// engine.Toggle and its value event.

#include "engine/ui/Toggle.h"
#include "runtime/Binder.h"
#include "runtime/BindingRegistry.h"
#include "engine/ui/bind/UIEventBinding.h"

namespace {

using namespace engine;

void Bind(lua::Binder& b) {
    lua::BindUIEvent<bool>(b, "engine.ToggleEvent", {"value"});
    b.Class<Toggle>("engine.Toggle")
        .Base<Selectable>()
        .Property("isOn", &Toggle::isOn, &Toggle::SetIsOn)
        .Method("SetIsOnWithoutNotify", &Toggle::SetIsOnWithoutNotify, {"value"})
        .Property("graphic", [](const Toggle& t) { return t.graphic.TryGet(); }, &Toggle::SetGraphic)
        .Property("group", &Toggle::group, &Toggle::SetGroup)
        .Property("onValueChanged", [](const Toggle& t) { return t.onValueChanged; });
}

const lua::BindingRegistrar registrar{"engine.Toggle", Bind};

}  // namespace
